#pragma once

#include <string>

namespace zv::com {

// The full path of this library file, as registered and as its type library is loaded from.
std::wstring modulePath();

}  // namespace zv::com
