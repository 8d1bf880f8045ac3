// The portable settings store on random files and random sequences of reads and writes,
// checked against a model of the platform's rules written apart from the store: a key
// written reads back as the platform gives it back, and a rewrite keeps every line it did not
// touch (as the platform writes such a line again).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scratch_folder.h"
#include "shared/ini_store.h"

namespace {

bool isBlank(char c) {
    return std::string_view(" \t\v\f\x1A\r\n").find(c) != std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return out;
}

// A name whose reading back the model knows: no characters that make structure.
bool plainName(std::string_view name) {
    return !trim(name).empty() && name.find_first_of("=[]\r\n") == std::string_view::npos;
}

// What the platform gives back for a value written: blanks before it gone on writing, after
// it on reading, one pair of quotes around it gone and the rest cut to the buffer of 255.
std::string readBack(std::string_view written) {
    const std::string_view value = trim(written);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        std::string rest(value.substr(1));
        const bool fits = rest.size() <= 255;
        rest.resize(std::min<size_t>(rest.size(), 254));
        if (fits) {
            rest.pop_back();
        }
        return rest;
    }
    return std::string(value.substr(0, 254));
}

// The file's lines as the platform writes them again: blanks around names and values gone,
// a header as its name in brackets. Lines of no name are left out, the platform drops some.
std::vector<std::string> normalisedLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view line = trim(text.substr(at, end - at));
        at = end + 1;
        const size_t close = line.rfind(']');
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[' && close != std::string_view::npos && close > 0) {
            const std::string_view name = trim(line.substr(1, close - 1));
            if (!name.empty()) {
                lines.push_back("[" + std::string(name) + "]");
            }
            continue;
        }
        const size_t equals = line.find('=');
        const std::string_view name = trim(line.substr(0, equals));
        if (name.empty()) {
            continue;
        }
        lines.push_back(equals == std::string_view::npos
                            ? std::string(name)
                            : std::string(name) + "=" + std::string(trim(line.substr(equals + 1))));
    }
    return lines;
}

std::string keyOf(const std::string& normalisedLine) {
    return lower(normalisedLine.substr(0, normalisedLine.find('=')));
}

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes as C escapes, for a report.
std::string shown(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c >= ' ' && c <= '~' ? "%c" : "\\x%02X",
                      static_cast<unsigned char>(c));
        out += escaped;
    }
    return out;
}

// The encoding the first bytes of a file name: a UTF-8 or UTF-16 mark, or none.
std::string_view markOf(std::string_view bytes) {
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        if (bytes.starts_with(mark)) {
            return mark;
        }
    }
    return "";
}

// A broken rule ends the run, saying which.
void check(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what.c_str());
        std::abort();
    }
}

std::string name(FuzzedDataProvider& in) {
    static const char* const names[] = {"s",   "visSpectrum", "Zoom", "k", "S",     " s ",
                                        "k\t", "[x",          "a=b",  "",  "\r\ns", "K",
                                        "t",   "a\x1A",       "é",    ";k"};
    return in.ConsumeBool() ? names[in.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)]
                            : in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    struct Operation {
        bool write;
        std::string section, key, value;
    };
    std::vector<Operation> operations(in.ConsumeIntegralInRange(0, 6));
    for (Operation& op : operations) {
        op.write = in.ConsumeBool();
        op.section = name(in);
        op.key = name(in);
        op.value = in.ConsumeBool() ? in.ConsumeRandomLengthString(300)
                                    : std::string(in.ConsumeIntegralInRange(250, 258), '\'');
    }
    const std::string original = in.ConsumeRemainingBytesAsString();
    const std::string file = zv::fuzz::scratchFolder() + "/Zym_vis.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;

    std::set<std::string> writtenKeys;
    bool written = false;
    for (const Operation& op : operations) {
        if (!op.write) {
            zv::ReadIniValue(op.section, op.key, file, "fallback");
            continue;
        }
        zv::WriteIniValue(op.section, op.key, op.value, file);
        writtenKeys.insert(lower(trim(op.key.substr(0, op.key.find('\0')))));
        written = true;
        // A key written at the top of a file without a mark may start with the bytes of
        // one: the file then reads in that encoding.
        const bool modelled = markOf(readFile(file)) == markOf(original) && plainName(op.section) &&
                              plainName(op.key) && op.section.find('\0') == std::string::npos &&
                              op.key.find('\0') == std::string::npos &&
                              op.value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
        if (modelled) {
            const std::string read = zv::ReadIniValue(op.section, op.key, file, "fallback");
            check(read == readBack(op.value), "[" + shown(op.section) + "] " + shown(op.key) +
                                                  " reads back as '" + shown(read) + "' from '" +
                                                  shown(readFile(file)) + "'");
        }
    }

    // Lines the writes did not touch are in the file still. Files in UTF-16 and files with
    // NUL bytes are left to the sanitizers: their lines are not the bytes'.
    const std::string_view mark = markOf(original);
    const bool utf8 = mark == "\xEF\xBB\xBF";
    if (!written || (!mark.empty() && !utf8) || original.find('\0') != std::string::npos) {
        return 0;
    }
    const std::string after = readFile(file);
    check(mark.empty() || markOf(after) == mark, "the mark kept");
    // A first line that starts with the bytes of a mark once its blanks are gone turns the
    // file into one of that encoding, as on the platform: its first line is then the mark.
    if (markOf(after) != mark) {
        return 0;
    }
    std::vector<std::string> kept = normalisedLines(std::string_view(after).substr(utf8 ? 3 : 0));
    std::sort(kept.begin(), kept.end());
    for (const std::string& line :
         normalisedLines(std::string_view(original).substr(utf8 ? 3 : 0))) {
        check((line.front() != '[' && writtenKeys.count(keyOf(line)) != 0) ||
                  std::binary_search(kept.begin(), kept.end(), line),
              "a line untouched is lost: '" + shown(line) + "' from '" + shown(original) +
                  "' in '" + shown(after) + "'");
    }
    return 0;
}
