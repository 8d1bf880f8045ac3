#pragma once

#include <string_view>

namespace zv::host {

// Whether `progId` has the form Library.Class, both parts letters, digits and underscores.
bool isWellFormedProgId(std::string_view progId);

// The library part of a well-formed programmatic identifier: "Bars" of "Bars.PlainBars".
std::string_view libraryOf(std::string_view progId);

}  // namespace zv::host
