/*
 * Supplies two tables of cases and two runners that put a reader or a writer of settings through
 * them. A caller wraps its functions as an IniReader or IniWriter and passes it to
 * expectIniReadCases or expectIniWriteCases. The runner takes the cases in order, gives each a
 * numbered path in a scratch folder, puts the starting bytes there if the case has any, calls the
 * function and compares. Reading is judged by the value returned; writing by the file's exact
 * bytes and, where these should not change, also by its time stamp.
 */
#pragma once

// Settings files as users edit them by hand, with what the private-profile functions read
// from them and write into them. The Windows build runs these tables through the platform's
// own functions, so every expectation here is the platform's answer; the portable store must
// give the same.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scratch_folder.h"

namespace zv::test {

using namespace std::string_literals;

// Text as a Windows editor saves it "Unicode": UTF-16 with its byte-order mark.
inline std::string utf16(std::u16string_view text, bool bigEndian) {
    // The mark is the unit U+FEFF in the file's own byte order, which is how a reader tells the
    // two orders apart.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        // U+20AC splits into 0x20 and 0xAC, stored as AC 20 in little-endian and 20 AC in
        // big-endian order. A character above U+FFFF arrives as two surrogate units; each is
        // swapped within itself and their order stays.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The mark is included; the case of a file without one cuts it off again with substr(2).
inline std::string utf16le(std::u16string_view text) {
    return utf16(text, false);
}

inline std::string utf16be(std::u16string_view text) {
    return utf16(text, true);
}

// One lookup and its answer. `section`, `key` and `expected` are bytes in the ANSI code page,
// whatever the encoding of `file`. An `expected` of "1" in a case whose file holds no such value
// means "not found": the reader under test has to use "1" as its default, since the runner passes
// none.
struct IniReadCase {
    const char* what;
    std::optional<std::string> file;  // nothing: there is no file
    std::string section;
    std::string key;
    std::string expected;
};

// A line without '=' still counts as a key: it yields the default and hides a later key of the
// same name. Blanks are trimmed from the line before a NUL cuts it, so "k=a \0b" gives "a " with
// its blank, and the name in "k \0x=5" is "k ", which a search for "k" misses. Length and quotes
// interact: 253 characters in quotes come back whole, 254 lose one, and 255 give 254. Keep those
// three cases together, as no simple cut at 254 explains them all.
inline std::vector<IniReadCase> iniReadCases() {
    // Spares the value cases their common start. Texts with a NUL inside need the s suffix,
    // because a std::string made from a plain literal would end at the first NUL. The cases with
    // accented letters and the euro sign expect an ANSI code page that has é at 0xE9 and € at
    // 0x80, as Windows-1252 does; a character it lacks reads as '?'.
    const std::string k = "[s]\r\nk=";
    return {
        {"no file", std::nullopt, "s", "k", "1"},
        {"empty file", "", "s", "k", "1"},
        {"no such section", "[t]\r\nk=5\r\n", "s", "k", "1"},
        {"no such key", "[s]\r\nj=5\r\n", "s", "k", "1"},
        {"empty value", k + "\r\n", "s", "k", ""},
        {"blanks around the value", "[s]\r\n k = 12 \r\n", "s", "k", "12"},
        {"tab, VT, FF and Ctrl-Z are blanks", "[s]\r\n\tk\v=\f12\x1A\r\n", "s", "k", "12"},
        {"blanks inside the value", k + "a  b\r\n", "s", "k", "a  b"},
        {"double quotes", k + "\"a b\"\r\n", "s", "k", "a b"},
        {"single quotes", k + "'a b'\r\n", "s", "k", "a b"},
        {"quotes keep the blanks inside", k + " \" a \" \r\n", "s", "k", " a "},
        {"quotes that do not match", k + "'a b\"\r\n", "s", "k", "'a b\""},
        {"a lone quote", k + "\"\r\n", "s", "k", "\""},
        {"an empty pair of quotes", k + "''\r\n", "s", "k", ""},
        {"only the outer pair goes", k + "'''\r\n", "s", "k", "'"},
        {"a quote not at the end", k + "\"5\" x\r\n", "s", "k", "\"5\" x"},
        {"quotes inside the value", k + "a\"b\"\r\n", "s", "k", "a\"b\""},
        {"the key ends at the first '='", k + "a=b\r\n", "s", "k", "a=b"},
        {"a header inside a value", k + "[t]\r\n", "s", "k", "[t]"},
        {"254 characters are kept", k + std::string(254, 'x') + "\r\n", "s", "k",
         std::string(254, 'x')},
        {"the 255th goes", k + std::string(255, 'x') + "\r\n", "s", "k", std::string(254, 'x')},
        {"a long value is cut", k + std::string(300, 'x') + "\r\n", "s", "k",
         std::string(254, 'x')},
        {"quotes around 253", k + "'" + std::string(253, 'y') + "'\r\n", "s", "k",
         std::string(253, 'y')},
        {"quotes around 255", k + "'" + std::string(255, 'y') + "'\r\n", "s", "k",
         std::string(254, 'y')},
        {"letter case of names", "[SeC]\r\nKeY=5\r\n", "sEc", "kEY", "5"},
        {"only ASCII letters fold: section", "[\xC9]\r\nk=5\r\n", "\xE9", "k", "1"},
        {"only ASCII letters fold: key", "[s]\r\n\xC9=5\r\n", "s", "\xE9", "1"},
        {"other letters match themselves", "[\xC9]\r\n\xE9=5\r\n", "\xC9", "\xE9", "5"},
        {"blanks around names in the file", " [ s ] \r\n  k  =5\r\n", "s", "k", "5"},
        {"blanks around the names asked for", "[s]\r\nk=5\r\n", " s ", " k ", "5"},
        {"blanks inside a section name", "[a b]\r\nk=5\r\n", "a b", "k", "5"},
        {"only the first section of a name", "[s]\r\na=2\r\n[S]\r\nk=5\r\n", "s", "k", "1"},
        {"only the first key of a name", "[s]\r\nK=6\r\nk=5\r\n", "s", "k", "6"},
        {"LF line ends", "[s]\na=2\nk=5\n", "s", "k", "5"},
        {"CR line ends", "[s]\ra=2\rk=5\r", "s", "k", "5"},
        {"LF CR line ends", "[s]\n\ra=2\n\rk=5\n\r", "s", "k", "5"},
        {"blank lines", "\r\n[s]\r\n\r\n\r\nk=5\r\n\r\n", "s", "k", "5"},
        {"no line end at the end", "[s]\r\nk=5", "s", "k", "5"},
        {"no comments: ';' starts a key", "[s]\r\n;k=5\r\n", "s", ";k", "5"},
        {"no comments: the key is not 'k'", "[s]\r\n;k=5\r\n", "s", "k", "1"},
        {"no comments: '#' starts a key", "[s]\r\n#k=5\r\n", "s", "#k", "5"},
        {"a line without '=' has no value", "[s]\r\nk\r\n", "s", "k", "1"},
        {"a line without '=' hides a later key", "[s]\r\nk\r\nk=5\r\n", "s", "k", "1"},
        {"keys above the first header", "k=5\r\n[s]\r\n", "", "k", "5"},
        {"keys above the first header are in no section", "k=5\r\n[s]\r\n", "s", "k", "1"},
        {"an empty header comes after them", "[]\r\nk=5\r\n", "", "k", "1"},
        {"text after the header", "[s] junk\r\nk=5\r\n", "s", "k", "5"},
        {"the header ends at the last ']'", "[s]x]\r\nk=5\r\n", "s]x", "k", "5"},
        {"a header without ']' is no header", "[s\r\nk=5\r\n", "s", "k", "1"},
        {"a NUL ends the value", "[s]\r\nk=a \0b\r\nj=5\r\n"s, "s", "k", "a "},
        {"a NUL ends a key name", "[s]\r\nk\0x=5\r\n"s, "s", "k", "5"},
        {"a NUL ends a section name", "[s\0x]\r\nk=5\r\n"s, "s", "k", "5"},
        {"a NUL does not end the line", "[s]\r\nj=a\0b\r\nk=5\r\n"s, "s", "k", "5"},
        {"a UTF-8 mark before the first header", "\xEF\xBB\xBF[s]\r\nk=5\r\n", "s", "k", "5"},
        {"quotes around 254", k + "'" + std::string(254, 'y') + "'\r\n", "s", "k",
         std::string(253, 'y')},
        {"CR and LF around the names asked for", "[s]\r\nk=5\r\n", "s\r\n", "\n\rk\r", "5"},
        {"a nameless line after another is lost", "[s]\r\n=1\r\n\r\n=2\r\n", "s", "", "1"},
        {"a NUL keeps the blanks before it in a name", "[s]\r\nk \0x=5\r\n"s, "s", "k", "1"},
        {"UTF-8 text reads in the ANSI code page",
         "\xEF\xBB\xBF[s\xC3\xA9]\r\nk=\xE2\x82\xAC\xC3\xA9\r\n", "s\xE9", "k", "\x80\xE9"},
        {"UTF-8 text beyond the ANSI code page", "\xEF\xBB\xBF[s]\r\nk=a\xE4\xB8\xAD\r\n", "s", "k",
         "a?"},
        {"UTF-16LE with its mark", utf16le(u"[s]\r\nk = \u00e9\u20ac \r\n"), "s", "k", "\xE9\x80"},
        {"UTF-16LE names in the ANSI code page", utf16le(u"[\u00c9t\u00e9]\r\nk=5\r\n"),
         "\xC9t\xE9", "k", "5"},
        {"UTF-16LE without a mark is ANSI", utf16le(u"[s]\r\nk=5\r\n").substr(2), "s", "k", "1"},
        {"UTF-16BE with its mark", utf16be(u"[s]\r\nk=5\r\n"), "s", "k", "5"},
    };
}

// One write and the whole file it must leave. `section`, `key` and `value` are ANSI bytes, while
// `before` and `after` are raw file bytes with marks and line ends. Equal `before` and `after`
// demand more than equal content: the file must not be written at all.
struct IniWriteCase {
    const char* what;
    std::optional<std::string> before;  // nothing: there is no file yet
    std::string section;
    std::string key;
    std::string value;
    std::string after;  // the file's bytes; the same as before: the file was not touched
};

// A write has two outcomes. If the key already holds the value, nothing is touched, not even odd
// blanks or LF line ends. Otherwise the whole file is normalised: CR LF ends, no blank lines, no
// blanks around names or before values, no text after a header. The comparison uses the raw value,
// so k='v' is rewritten as k=v although both read as "v". Blanks before the new value are dropped
// first, so " \tv" equals "v" and leaves the file alone, while "v " differs and is stored with its
// blank.
inline std::vector<IniWriteCase> iniWriteCases() {
    // A new key follows the last line of the first section of that name, ahead of any blank lines;
    // a new section goes to the end. Blanks after a new name are stored, as in "j =3", but an
    // existing name keeps the file's spelling. Rewriting can move keys: an empty header "[]" is
    // dropped, so the k=v below it then stands above the first header, where a search in section
    // "" finds it. The encoding of a marked file is kept, and the ANSI bytes passed in are
    // converted to it: \xE9\x80 becomes é€.
    return {
        {"a new file", std::nullopt, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"an empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"the same value", "[s]\r\nk=v\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"the same value, LF line ends", "[s]\nk=v\n", "s", "k", "v", "[s]\nk=v\n"},
        {"the same value, CR line ends", "[s]\rk=v\r", "s", "k", "v", "[s]\rk=v\r"},
        {"the same value, other spelling and blanks", "[S]\r\n K = v \r\n", "s", "k", "v",
         "[S]\r\n K = v \r\n"},
        {"the same value, no line end at the end", "[s]\r\nk=v", "s", "k", "v", "[s]\r\nk=v"},
        {"blanks before a value are dropped", "[s]\r\nk=v\r\n", "s", "k", " \tv", "[s]\r\nk=v\r\n"},
        {"blanks after a value are kept", "[s]\r\nk=v\r\n", "s", "k", "v ", "[s]\r\nk=v \r\n"},
        {"a quoted value is not the same", "[s]\r\nk='v'\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"an empty value", "[s]\r\nk=v\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"the key keeps its place and spelling", "[s]\r\nK=v\r\nj=1\r\n", "S", "k", "w",
         "[s]\r\nK=w\r\nj=1\r\n"},
        {"blanks around names go", "  [ s ] junk\r\n K = v \r\n", "s", "k", "w", "[s]\r\nK=w\r\n"},
        {"every line is written again", "[s]\r\nk=v\r\n[t]\r\n x = 1 \r\n", "s", "k", "w",
         "[s]\r\nk=w\r\n[t]\r\nx=1\r\n"},
        {"LF line ends become CR LF", "[s]\na=1\n\n[t]\nb=2\n", "t", "b", "3",
         "[s]\r\na=1\r\n[t]\r\nb=3\r\n"},
        {"CR line ends become CR LF", "[s]\ra=1\r\r[t]\rb=2\r", "t", "b", "3",
         "[s]\r\na=1\r\n[t]\r\nb=3\r\n"},
        {"a new key after the last key of its section", "[s]\r\na=1\r\n\r\n\r\n[t]\r\nb=2\r\n", "s",
         "k", "v", "[s]\r\na=1\r\nk=v\r\n[t]\r\nb=2\r\n"},
        {"blank lines at the end go", "[s]\r\na=1\r\n\r\n\r\n", "s", "k", "v",
         "[s]\r\na=1\r\nk=v\r\n"},
        {"a new key in an empty section", "[s]\r\n\r\n[t]\r\n", "s", "k", "v",
         "[s]\r\nk=v\r\n[t]\r\n"},
        {"a new section at the end, no blank line", "[s]\r\na=1\r\n\r\n", "t", "k", "v",
         "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
        {"a new section after a last line without end", "[s]\r\na=1", "t", "k", "v",
         "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
        {"lines without '=' stay", "; note\r\n[s]\r\n;c\r\na = 1\r\nnote\r\n", "s", "a", "2",
         "; note\r\n[s]\r\n;c\r\na=2\r\nnote\r\n"},
        {"a line without '=' takes the value", "[s]\r\nk\r\nk=5\r\n", "s", "k", "x",
         "[s]\r\nk=x\r\nk=5\r\n"},
        {"the first section of a name", "[s]\r\nk=a\r\n[s]\r\nk=b\r\n", "s", "k", "c",
         "[s]\r\nk=c\r\n[s]\r\nk=b\r\n"},
        {"a new key into the first section of a name", "[s]\r\nk=a\r\n[s]\r\nj=b\r\n", "s", "j",
         "c", "[s]\r\nk=a\r\nj=c\r\n[s]\r\nj=b\r\n"},
        {"keys above the first header", "k=1\r\n[s]\r\nk=v\r\n", "", "k", "w",
         "k=w\r\n[s]\r\nk=v\r\n"},
        {"a new key above the first header", "[s]\r\nk=v\r\n", "", "k", "w",
         "k=w\r\n[s]\r\nk=v\r\n"},
        {"an empty header is not written", "[]\r\nk=v\r\n", "s", "k", "w", "k=v\r\n[s]\r\nk=w\r\n"},
        {"nothing after a NUL in a value is kept", "[s]\r\nk=a\0b\r\nj=1\r\n"s, "s", "j", "2",
         "[s]\r\nk=a\r\nj=2\r\n"},
        {"a UTF-8 mark stays", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "c",
         "\xEF\xBB\xBF[s]\r\nk=c\r\n"},
        {"Ctrl-Z at the end goes", "[s]\r\nk=v\x1A", "s", "k", "c", "[s]\r\nk=c\r\n"},
        {"CR and LF around the names passed", "[s]\r\nk=v\r\n", "\r\ns\r\n", "\nk\r", "w",
         "[s]\r\nk=w\r\n"},
        {"CR and LF before a value are dropped", "[s]\r\nk=v\r\n", "s", "k", "\r\n4",
         "[s]\r\nk=4\r\n"},
        {"a new section keeps the blanks after its name", "[s]\r\nk=v\r\n", " t \t\x1A", "k", "1",
         "[s]\r\nk=v\r\n[t \t\x1A]\r\nk=1\r\n"},
        {"a new key keeps the blanks after its name", "[s]\r\nk=v\r\n", "s", " j ", "3",
         "[s]\r\nk=v\r\nj =3\r\n"},
        {"an existing key keeps its name", "[s]\r\nk=v\r\n", "s", "k ", "3", "[s]\r\nk=3\r\n"},
        {"a nameless line after another goes", "[s]\r\n=1\r\n\r\n=2\r\n[t]\r\n=3\r\n", "s", "k",
         "v", "[s]\r\n=1\r\nk=v\r\n[t]\r\n=3\r\n"},
        {"a nameless line after a named one stays", "[s]\r\na=1\r\n=2\r\n", "s", "k", "v",
         "[s]\r\na=1\r\n=2\r\nk=v\r\n"},
        {"a UTF-8 file is written in UTF-8",
         "\xEF\xBB\xBF[s]\r\nk=v\r\n[\xE4\xB8\xAD]\r\nj=\xE4\xB8\xAD\r\n", "s", "k", "\xE9",
         "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\n[\xE4\xB8\xAD]\r\nj=\xE4\xB8\xAD\r\n"},
        {"a UTF-16LE file is written in UTF-16LE",
         utf16le(u"[s]\r\nk=v\r\n[t]\r\nj=\u4e2d\U0001F600\r\n"), "s", "k", "\xE9\x80",
         utf16le(u"[s]\r\nk=\u00e9\u20ac\r\n[t]\r\nj=\u4e2d\U0001F600\r\n")},
        {"a new key in a UTF-16LE file", utf16le(u"[visOscillscope]\r\nStyle=1\r\n"), "visSpectrum",
         "Zoom", "3", utf16le(u"[visOscillscope]\r\nStyle=1\r\n[visSpectrum]\r\nZoom=3\r\n")},
        {"the same value in a UTF-16LE file", utf16le(u"[s]\r\n k = v \r\n"), "s", "k", "v",
         utf16le(u"[s]\r\n k = v \r\n")},
    };
}

using IniReader = std::function<std::string(const std::string& section, const std::string& key,
                                            const std::string& file)>;
using IniWriter = std::function<void(const std::string& section, const std::string& key,
                                     const std::string& value, const std::string& file)>;

// Every case gets a file of its own name: the platform keeps the files it read in memory and
// must never mistake one case's file for another's.
inline void expectIniReadCases(const IniReader& read) {
    const ScratchFolder folder;
    // Advances for cases without a file too, so the number in a file's name is the case's place in
    // the table, counted from 0.
    int number = 0;
    for (const IniReadCase& c : iniReadCases()) {
        // Names the case in a failure message; the expectations do not stop the loop, so one run
        // reports every case that differs.
        SCOPED_TRACE(c.what);
        const std::string file = folder / ("read" + std::to_string(number++) + ".ini");
        // Without this test a missing file could not be told from an empty one: for std::nullopt
        // the reader gets a path where nothing exists, for "" a file of no bytes.
        if (c.file) {
            writeBytes(file, *c.file);
        }
        EXPECT_EQ(read(c.section, c.key, file), c.expected);
    }
}

// The writer is judged without any reader, by raw bytes, so a mistake shared by a store's reading
// and writing cannot hide itself.
inline void expectIniWriteCases(const IniWriter& write) {
    const ScratchFolder folder;
    int number = 0;
    for (const IniWriteCase& c : iniWriteCases()) {
        SCOPED_TRACE(c.what);
        const std::string file = folder / ("write" + std::to_string(number++) + ".ini");
        // Back-dated, so that a file written again shows it even within one clock tick.
        // Whole seconds: the Windows C runtime keeps no finer file times.
        const auto longAgo = std::chrono::floor<std::chrono::seconds>(
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        // The time is set after the bytes, since writing them would replace it. A case with no
        // file has nothing to back-date, and the writer must create the file.
        if (c.before) {
            writeBytes(file, *c.before);
            std::filesystem::last_write_time(file, longAgo);
        }
        write(c.section, c.key, c.value, file);
        EXPECT_EQ(readBytes(file), c.after);
        // An empty optional equals no string, so the case of a new file skips this check. For the
        // others equal bytes are not enough: a writer that stored the same content again would
        // pass the comparison above and is caught only by the changed time.
        if (c.before == c.after) {
            EXPECT_EQ(std::filesystem::last_write_time(file), longAgo) << "written again";
        }
    }
}

}  // namespace zv::test
