/*
 * Converts a settings file between its stored bytes and the text the parser works on, and a
 * caller's names and values to and from that same text. A load goes through decodeIniFile, which
 * takes the mark off and turns UTF-16 into UTF-8; a save reverses this in encodeIniFile. The
 * encoding found on loading must be handed to the later calls, since it decides whether text is
 * raw ANSI bytes or UTF-8. Both ways out of UTF-8, toUtf16 and textToAnsi, step through nextUtf8
 * and so agree on which bytes are malformed. Nothing is kept between calls.
 */
#include "shared/ini_encoding.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zv {
namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeMark = "\xFF\xFE";
constexpr std::string_view utf16BeMark = "\xFE\xFF";

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand for the C1
// controls of their own value, as the platform maps them.
constexpr std::array<char32_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte is its own code point, so the table covers just that gap: 0x80 gives
// 0x20AC, 0xE9 stays 0xE9.
char32_t fromAnsi(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : byte;
}

char toAnsi(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code < 0x100)) {
        return static_cast<char>(code);
    }
    // The index found is the byte's offset from 0x80: 0x20AC sits at 0 and gives 0x80. Code 0x80
    // itself is not in the table and ends as '?'.
    for (size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Does not reject surrogates, which fromUtf16 relies on to keep an unpaired one. 0x20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The code point of the UTF-8 sequence at `at`, surrogates included, and its length; nothing
// for a byte that starts no well-formed sequence.
std::optional<std::pair<char32_t, size_t>> nextUtf8(std::string_view text, size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return std::pair{char32_t{lead}, size_t{1}};
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Checked before the loop, which would otherwise read past the end on a sequence cut short.
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong; F4 90 80 80 gives 0x110000 and fails the upper
    // limit.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF) {
        return std::nullopt;
    }
    return std::pair{code, length};
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](size_t i) {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    // An odd last byte is half a character: the platform drops it.
    const size_t count = bytes.size() / 2;
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = unit(i);
        // The test of i + 1 against count must come before the next unit is read. A high surrogate
        // without a low one after it falls to the else branch and is kept by itself.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
            appendUtf8(text, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            appendUtf8(text, u);
        }
    }
    return text;
}

std::string toUtf16(std::string_view text, bool bigEndian) {
    std::string bytes;
    // Enough for any input: a sequence of one to three bytes becomes one unit of two bytes, and
    // one of four bytes becomes two units.
    bytes.reserve(text.size() * 2);
    const auto put = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (size_t at = 0; at < text.size();) {
        const auto next = nextUtf8(text, at);
        if (!next) {
            put('?');
            // Moves on by a single byte, so a good sequence right after a bad byte is still found.
            ++at;
            continue;
        }
        const char32_t code = next->first;
        if (code >= 0x10000) {
            // The reverse of the pairing in fromUtf16: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
        at += next->second;
    }
    return bytes;
}

}  // namespace

IniEncoding encodingOf(std::string_view bytes) {
    if (bytes.starts_with(utf8Mark)) {
        return IniEncoding::Utf8;
    }
    if (bytes.starts_with(utf16LeMark)) {
        return IniEncoding::Utf16Le;
    }
    if (bytes.starts_with(utf16BeMark)) {
        return IniEncoding::Utf16Be;
    }
    return IniEncoding::Ansi;
}

IniText decodeIniFile(std::string_view bytes) {
    const IniEncoding encoding = encodingOf(bytes);
    switch (encoding) {
        case IniEncoding::Utf8:
            // The bytes are not validated here, and encodeIniFile copies them back unchanged, so
            // malformed UTF-8 in untouched entries survives a save.
            return {encoding, std::string(bytes.substr(utf8Mark.size()))};
        case IniEncoding::Utf16Le:
        case IniEncoding::Utf16Be:
            return {encoding, fromUtf16(bytes.substr(2), encoding == IniEncoding::Utf16Be)};
        case IniEncoding::Ansi:
            break;
    }
    return {encoding, std::string(bytes)};
}

std::string encodeIniFile(IniEncoding encoding, std::string_view text) {
    switch (encoding) {
        case IniEncoding::Utf8:
            return std::string(utf8Mark) + std::string(text);
        case IniEncoding::Utf16Le:
            return std::string(utf16LeMark) + toUtf16(text, false);
        case IniEncoding::Utf16Be:
            return std::string(utf16BeMark) + toUtf16(text, true);
        case IniEncoding::Ansi:
            break;
    }
    return std::string(text);
}

std::string ansiToText(IniEncoding encoding, std::string_view ansi) {
    if (encoding == IniEncoding::Ansi) {
        return std::string(ansi);
    }
    std::string text;
    for (const char c : ansi) {
        appendUtf8(text, fromAnsi(static_cast<unsigned char>(c)));
    }
    return text;
}

// Each UTF-16 unit of well-formed text becomes one byte here, so readIniKey converts first and
// cuts to its limit afterwards; cutting the UTF-8 could split a character.
std::string textToAnsi(IniEncoding encoding, std::string_view text) {
    if (encoding == IniEncoding::Ansi) {
        return std::string(text);
    }
    std::string ansi;
    for (size_t at = 0; at < text.size();) {
        const auto next = nextUtf8(text, at);
        if (!next) {
            ansi += '?';
            ++at;
        } else {
            // A character beyond the 16-bit plane is two UTF-16 units, so two characters.
            ansi +=
                next->first >= 0x10000 ? std::string("??") : std::string(1, toAnsi(next->first));
            at += next->second;
        }
    }
    return ansi;
}

}  // namespace zv
