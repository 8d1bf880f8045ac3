// Build step: writes the type library of the plug-in library it is linked with, to be
// embedded in that library as its TYPELIB resource.

#include <cstdio>

#include "com/text.h"
#include "com/type_library_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.tlb>\n", argv[0]);
        return 2;
    }
    try {
        const HRESULT hr =
            zv::com::writeTypeLibrary(zv::thisLibrary(), zv::com::wide(argv[1]).c_str());
        if (FAILED(hr)) {
            std::fprintf(stderr, "writing %s failed: 0x%08lX\n", argv[1],
                         static_cast<unsigned long>(hr));
            return 1;
        }
    } catch (const zv::RuntimeError& e) {
        std::fprintf(stderr, "writing %s failed: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
