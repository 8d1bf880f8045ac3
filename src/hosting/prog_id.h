#pragma once

#include <string_view>

namespace zv::host {

// Letters, digits and underscores, at least one.
bool isIdentifier(std::string_view text);

// Library.Class, each an identifier. Anything else could reach into other folders when it
// becomes a library's file name.
bool isWellFormedProgId(std::string_view progId);

// "Bars" of "Bars.PlainBars".
std::string_view libraryOf(std::string_view progId);

// "PlainBars" of "Bars.PlainBars".
std::string_view classOf(std::string_view progId);

}  // namespace zv::host
