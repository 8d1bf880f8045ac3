#include "shared/ini_document.h"

#include <algorithm>

#include "shared/trimmed.h"

namespace zv {
namespace {

constexpr size_t valueLimit = 254;

// The characters the private-profile functions drop around names and values. Control-Z is
// among them (old editors ended files with it), and so are CR and LF: in a file they end
// lines, yet they are blanks around the names a caller passes and before a value written.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A' || c == '\r' || c == '\n';
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The platform keeps names and values as C strings: a NUL byte ends them, not the line.
std::string_view beforeNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// A name as the caller passes it, for matching: up to its NUL, blanks around it gone.
std::string_view matchedName(std::string_view name) {
    return trimmed(beforeNul(name), isBlank);
}

// Names compare without regard to the case of ASCII letters only: the platform folds no
// other letter.
bool sameName(std::string_view stored, std::string_view wanted) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(stored.begin(), stored.end(), wanted.begin(), wanted.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// Only the first section of a name counts, and in it only the first entry of a name.
template <class Document>
auto findSection(Document& document, std::string_view name) {
    const auto found = std::find_if(document.sections.begin(), document.sections.end(),
                                    [&](const IniSection& s) { return sameName(s.name, name); });
    return found == document.sections.end() ? nullptr : &*found;
}

template <class Section>
auto findEntry(Section& section, std::string_view name) {
    const auto found = std::find_if(section.entries.begin(), section.entries.end(),
                                    [&](const IniEntry& e) { return sameName(e.name, name); });
    return found == section.entries.end() ? nullptr : &*found;
}

// What the platform copies into the caller's buffer of 255: one matching pair of quotes
// goes, the opening one before the value is cut to 254 characters and the closing one, or
// whatever character stands last, after, when the rest of the value fits the buffer.
std::string bufferText(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const std::string_view rest = value.substr(1);
        std::string_view copied = rest.substr(0, valueLimit);
        if (rest.size() <= valueLimit + 1) {
            copied.remove_suffix(1);
        }
        return std::string(copied);
    }
    return std::string(value.substr(0, valueLimit));
}

// Whether a written name or value reads back as itself from the file: no blanks at its end
// (the reader drops them) and no line end in it.
bool readsBack(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos &&
           (text.empty() || !isBlank(text.back()));
}

}  // namespace

IniDocument parseIni(std::string_view bytes) {
    IniDocument document;
    const IniText decoded = decodeIniFile(bytes);
    document.encoding = decoded.encoding;
    const std::string_view text = decoded.text;
    document.sections.emplace_back();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at), isBlank);
        at = end;
        while (at < text.size() && isLineEnd(text[at])) {
            ++at;
        }
        if (line.empty()) {
            continue;
        }
        const size_t close = line.rfind(']');
        if (line.front() == '[' && close != std::string_view::npos && close > 0) {
            document.sections.push_back(
                {std::string(beforeNul(trimmed(line.substr(1, close - 1), isBlank))), {}});
            // Its entries join the section before it when written without a header.
            document.reparsesAsItself &= !document.sections.back().name.empty();
            continue;
        }
        const size_t equals = line.find('=');
        const std::string_view name = trimmed(line.substr(0, equals), isBlank);
        std::vector<IniEntry>& entries = document.sections.back().entries;
        // A line of no name right after another of no name is lost to the platform.
        if (name.empty() && !entries.empty() && entries.back().name.empty()) {
            continue;
        }
        IniEntry entry{std::string(beforeNul(name)), std::nullopt};
        if (equals != std::string_view::npos) {
            entry.value = std::string(beforeNul(trimmed(line.substr(equals + 1), isBlank)));
        }
        // A line that starts with NUL is written as an empty one.
        document.reparsesAsItself &= !entry.name.empty() || entry.value.has_value();
        entries.push_back(std::move(entry));
    }
    return document;
}

std::string serialiseIni(const IniDocument& document) {
    size_t size = 0;
    for (const IniSection& section : document.sections) {
        size += section.name.size() + 4;
        for (const IniEntry& entry : section.entries) {
            size += entry.name.size() + (entry.value ? entry.value->size() + 1 : 0) + 2;
        }
    }
    std::string text;
    text.reserve(size);
    for (const IniSection& section : document.sections) {
        if (!section.name.empty()) {
            text.append("[").append(section.name).append("]\r\n");
        }
        for (const IniEntry& entry : section.entries) {
            text.append(entry.name);
            if (entry.value) {
                text.append("=").append(*entry.value);
            }
            text.append("\r\n");
        }
    }
    return encodeIniFile(document.encoding, text);
}

std::optional<std::string> readIniKey(const IniDocument& document, std::string_view section,
                                      std::string_view key) {
    const std::string sectionName = ansiToText(document.encoding, matchedName(section));
    const std::string keyName = ansiToText(document.encoding, matchedName(key));
    const IniSection* found = findSection(document, sectionName);
    const IniEntry* entry = found == nullptr ? nullptr : findEntry(*found, keyName);
    if (entry == nullptr || !entry->value) {
        return std::nullopt;
    }
    return bufferText(textToAnsi(document.encoding, *entry->value));
}

bool writeIniKey(IniDocument& document, std::string_view section, std::string_view key,
                 std::string_view value) {
    const IniEncoding encoding = document.encoding;
    IniSection* target = findSection(document, ansiToText(encoding, matchedName(section)));
    // A new section or key takes its name as passed, trailing blanks and all.
    if (target == nullptr) {
        document.sections.push_back(
            {ansiToText(encoding, withoutLeadingBlanks(beforeNul(section))), {}});
        target = &document.sections.back();
        document.reparsesAsItself &= !target->name.empty() && readsBack(target->name);
    }
    IniEntry* entry = findEntry(*target, ansiToText(encoding, matchedName(key)));
    // The platform drops the blanks before a value it writes, not those after it.
    const std::string text = ansiToText(encoding, withoutLeadingBlanks(beforeNul(value)));
    if (entry == nullptr) {
        const bool afterNameless = !target->entries.empty() && target->entries.back().name.empty();
        target->entries.push_back(
            {ansiToText(encoding, withoutLeadingBlanks(beforeNul(key))), std::nullopt});
        entry = &target->entries.back();
        document.reparsesAsItself &= readsBack(entry->name) &&
                                     entry->name.find('=') == std::string::npos &&
                                     !(entry->name.empty() && afterNameless);
    } else if (entry->value == text) {
        return false;
    }
    entry->value = text;
    // A line that starts with '[' and holds a ']' reads as a header.
    document.reparsesAsItself &=
        readsBack(text) &&
        !(entry->name.starts_with('[') && (entry->name + text).find(']') != std::string::npos);
    return true;
}

}  // namespace zv
