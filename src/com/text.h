#pragma once

#include <string>
#include <string_view>

#include "com/win32_headers.h"

namespace zv::com {

// Our names and descriptions are UTF-8; the platform speaks UTF-16.
std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);

// A "{XXXXXXXX-...}" identifier of a class table.
GUID guidOf(const char* text);

}  // namespace zv::com
