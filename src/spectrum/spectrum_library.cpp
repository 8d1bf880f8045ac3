// The class table of the Zym_visSpectrum library.

#include "spectrum/spectrum.h"

namespace zv {

const LibraryInfo& thisLibrary() {
    static const LibraryInfo library{
        "Zym_visSpectrum", "{9DED0E60-1094-490A-8C69-CB1D0729DD11}", {&Spectrum::classInfo()}};
    return library;
}

}  // namespace zv
