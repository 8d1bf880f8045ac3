#pragma once

// A settings file parsed as the platform's private-profile functions parse it, and the
// rules by which they find, read and change one key in it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ini_encoding.h"

namespace zv {

// A line without '=' is kept as an entry without a value: it reads as absent, yet it hides a
// later key of its name and a write gives it its value in place.
struct IniEntry {
    std::string name;
    std::optional<std::string> value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

struct IniDocument {
    IniEncoding encoding = IniEncoding::Ansi;
    // The first section has no name and holds the entries above the first header.
    std::vector<IniSection> sections;
    // Whether the document parses again from its own serialised bytes into itself, so that
    // it can stand for a file just written. It does not where a line parsed or a name or
    // value written is lost or read otherwise once written: a section of no name after the
    // first, a line starting with NUL, blanks at the end of a written name or value, a line
    // end in one.
    bool reparsesAsItself = true;
};

IniDocument parseIni(std::string_view bytes);
// A changed file as the platform writes it: every line as it was parsed, blanks around names
// and values and blank lines gone, CR LF after each, in the file's own encoding.
std::string serialiseIni(const IniDocument& document);

// The text a read of `key` in `section` gives: nothing when there is no such key or it has
// no value. Names and text are ANSI.
std::optional<std::string> readIniKey(const IniDocument& document, std::string_view section,
                                      std::string_view key);

// Gives `key` in `section` the `value`, adding the key or the section as needed. False when
// the key already has that value, which leaves the document as it was.
bool writeIniKey(IniDocument& document, std::string_view section, std::string_view key,
                 std::string_view value);

}  // namespace zv
