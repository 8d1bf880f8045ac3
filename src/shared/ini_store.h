#pragma once

// The settings file primitives: one key read or written per call, answering as the Windows
// private-profile functions do, on Windows through them and elsewhere by our own reader and
// writer of the same file format.

#include <string>
#include <string_view>

namespace zv {

// The text of `key` in `section` of `file`, names matched without regard to the case of ASCII
// letters: its first 254 characters, blanks around it and one pair of quotes around it
// dropped. Names and text are ANSI, whatever the file's encoding (ANSI, or UTF-8 or UTF-16
// with a byte-order mark). "1" when the file, the section or the key does not exist, and when
// the file cannot be read at all. `fallback` only when the read itself fails with an error.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file,
                         std::string_view fallback);

// Writes `value` as the text of `key` in `section` of `file`, adding the key, the section or
// the file as needed, in the file's own encoding. A write that changes nothing leaves the
// file untouched; a failing write changes nothing and reports nothing.
void WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file);

// The settings file beside the library: its folder's path followed by "Zym_vis.ini".
std::string settingsFile();

}  // namespace zv
