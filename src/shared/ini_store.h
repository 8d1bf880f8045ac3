#pragma once

// The settings file primitives: one key read or written per call, with the platform's
// private-profile behaviour.

#include <string>
#include <string_view>

namespace zv {

// The text of `key` in `section` of `file`: "1" when the file, the section or the key does
// not exist, the value's first 254 characters otherwise (blanks around it dropped). When the
// read itself fails, `fallback` instead.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file,
                         std::string_view fallback);

// Writes `value` as the text of `key` in `section` of `file`, adding the key, the section or
// the file as needed. A failing write changes nothing and reports nothing.
void WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file);

// The settings file beside the library: its folder's path followed by "Zym_vis.ini".
std::string settingsFile();

}  // namespace zv
