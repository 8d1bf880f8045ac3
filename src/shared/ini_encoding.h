#pragma once

// The encodings a settings file comes in, as the platform's private-profile functions read
// and write them: the ANSI code page without a mark, UTF-8 or UTF-16 with a byte-order mark.
// The callers' names and values are ANSI text; this store's ANSI code page is Windows-1252,
// the one the platform uses for Western European languages.

#include <string>
#include <string_view>

namespace zv {

enum class IniEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// A file's lines as the store works on them: ANSI files byte for byte, the others as UTF-8
// (unpaired UTF-16 surrogates kept as three-byte sequences of their own, so that every file
// is written back as it was read).
struct IniText {
    IniEncoding encoding = IniEncoding::Ansi;
    std::string text;
};

// The encoding a file's first bytes name.
IniEncoding encodingOf(std::string_view bytes);
IniText decodeIniFile(std::string_view bytes);
// The file's bytes for `text`, with the mark its encoding begins with.
std::string encodeIniFile(IniEncoding encoding, std::string_view text);

// A caller's ANSI text in the encoding of a file's lines, and back: characters the ANSI code
// page lacks, and bytes that are no UTF-8, read as '?' (one a UTF-16 unit).
std::string ansiToText(IniEncoding encoding, std::string_view ansi);
std::string textToAnsi(IniEncoding encoding, std::string_view text);

}  // namespace zv
