// The class table of the Zym_visOscillscope library.

#include "oscilloscope/oscillscope.h"

namespace zv {

const LibraryInfo& thisLibrary() {
    static const LibraryInfo library{"Zym_visOscillscope",
                                     "{7AD6B427-22B7-4BD9-9583-E7CFBF023C13}",
                                     {&Oscillscope::classInfo()}};
    return library;
}

}  // namespace zv
