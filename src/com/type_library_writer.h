#pragma once

#include "com/win32_headers.h"
#include "shared/plugin_class.h"

namespace zv::com {

// Writes the type library of `library` to `path`: version 1.0, named like the library, each
// class's default interface dual, hidden and not extensible with the methods, dispatch
// identifiers and parameter names of its table, and each class creatable.
HRESULT writeTypeLibrary(const LibraryInfo& library, const wchar_t* path);

}  // namespace zv::com
