// Both plug-ins created from a settings file of random text, then released, which saves it:
// a file that does not convert fails the creation, nothing else may happen.

#include <fstream>
#include <memory>

#include "core/errors.h"
#include "oscilloscope/oscillscope.h"
#include "scratch_folder.h"
#include "shared/library_folder.h"
#include "spectrum/spectrum.h"

namespace {

void createAndRelease(const zv::ClassInfo& info) {
    try {
        std::unique_ptr<zv::Plugin> object = info.create();
        object.reset();
    } catch (const zv::RuntimeError&) {
        // A setting that is no number of its type: the host is told, as it should be.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (zv::setLibraryFolder(zv::fuzz::scratchFolder()), true);
    static_cast<void>(ready);
    std::ofstream(zv::fuzz::scratchFolder() + "/Zym_vis.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    createAndRelease(zv::Spectrum::classInfo());
    createAndRelease(zv::Oscillscope::classInfo());
    return 0;
}
