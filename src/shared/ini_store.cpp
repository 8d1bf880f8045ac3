#include "shared/ini_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <vector>

#include "shared/library_folder.h"

// Where there are no private-profile functions, this reader and writer gives their answers on
// every file a user may have edited by hand, as Windows (checked under Wine) gives them: the
// file is parsed into sections of entries, a changed file is written back from that parse.

#include "shared/trimmed.h"

namespace zv {

namespace {

constexpr std::string_view notFound = "1";
constexpr size_t valueLimit = 254;
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// The characters the private-profile functions drop around names and values; CR and LF
// never reach them, they end lines. Control-Z is among them: old editors ended files with it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Names compare without regard to the case of ASCII letters only: the platform folds no
// other letter of the ANSI code page.
bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// A line without '=' is kept as an entry without a value: it reads as absent, yet it hides a
// later key of its name and a write gives it its value in place.
struct Entry {
    std::string name;
    std::optional<std::string> value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

struct Document {
    // Editors that save "UTF-8" put a mark before the first header; the platform skips it on
    // reading and keeps it on writing.
    bool hasUtf8Mark = false;
    // The first section has no name and holds the entries above the first header.
    std::vector<Section> sections;
};

// The platform keeps names and values as C strings: a NUL byte ends them, not the line.
std::string beforeNul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

Document parse(std::string_view bytes) {
    Document document;
    document.hasUtf8Mark = bytes.starts_with(utf8Mark);
    if (document.hasUtf8Mark) {
        bytes.remove_prefix(utf8Mark.size());
    }
    document.sections.emplace_back();
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
        const std::string_view line = trimmed(bytes.substr(at, end - at), isBlank);
        at = end;
        while (at < bytes.size() && isLineEnd(bytes[at])) {
            ++at;
        }
        if (line.empty()) {
            continue;
        }
        const size_t close = line.rfind(']');
        if (line.front() == '[' && close != std::string_view::npos && close > 0) {
            document.sections.push_back(
                {beforeNul(trimmed(line.substr(1, close - 1), isBlank)), {}});
            continue;
        }
        Entry entry;
        const size_t equals = line.find('=');
        entry.name = beforeNul(trimmed(line.substr(0, equals), isBlank));
        if (equals != std::string_view::npos) {
            entry.value = beforeNul(trimmed(line.substr(equals + 1), isBlank));
        }
        document.sections.back().entries.push_back(std::move(entry));
    }
    return document;
}

// A changed file is written as the platform writes it: every line as it was parsed, blanks
// around names and values and blank lines gone, CR LF after each.
std::string serialised(const Document& document) {
    std::string bytes(document.hasUtf8Mark ? utf8Mark : "");
    for (const Section& section : document.sections) {
        if (!section.name.empty()) {
            bytes += '[' + section.name + "]\r\n";
        }
        for (const Entry& entry : section.entries) {
            bytes += entry.name;
            if (entry.value) {
                bytes += '=' + *entry.value;
            }
            bytes += "\r\n";
        }
    }
    return bytes;
}

// Only the first section of a name counts, and in it only the first entry of a name.
Section* findSection(Document& document, std::string_view name) {
    const auto found = std::find_if(document.sections.begin(), document.sections.end(),
                                    [&](const Section& s) { return sameName(s.name, name); });
    return found == document.sections.end() ? nullptr : &*found;
}

Entry* findEntry(Section& section, std::string_view name) {
    const auto found = std::find_if(section.entries.begin(), section.entries.end(),
                                    [&](const Entry& e) { return sameName(e.name, name); });
    return found == section.entries.end() ? nullptr : &*found;
}

// One matching pair of quotes around a value is not part of it; it goes before the value is
// cut to its first 254 characters.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(count));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// Serialises the writers of this copy of the code; the lock file serialises them with every
// other copy, such as the other plug-in library in the same process, and other processes.
std::mutex writeMutex;

// Writes the bytes to a new file beside the old one and renames it over it, so a reader
// sees the old file or the new one and never half of either. One name serves for the new
// file: only the holder of the lock writes it, and a leftover from a crash is removed first.
void replaceFile(const std::string& file, std::string_view bytes,
                 std::optional<mode_t> existingMode) {
    const std::string temporary = file + ".tmp";
    unlink(temporary.c_str());
    const FileDescriptor out(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out) {
        return;
    }
    const bool written = (!existingMode || fchmod(out.get(), *existingMode) == 0) &&
                         writeAll(out.get(), bytes) && fsync(out.get()) == 0;
    if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
        unlink(temporary.c_str());
    }
}

void writeLocked(std::string_view section, std::string_view key, std::string_view value,
                 const std::string& file) {
    const FileDescriptor lock(open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!lock || flock(lock.get(), LOCK_EX) != 0) {
        return;
    }
    // Opened for writing although only read: a file we may not write is one we leave alone.
    std::string bytes;
    std::optional<mode_t> existingMode;
    const FileDescriptor in(open(file.c_str(), O_RDWR | O_CLOEXEC));
    if (in) {
        struct stat status {};
        std::optional<std::string> read = readAll(in.get());
        if (!read || fstat(in.get(), &status) != 0) {
            return;
        }
        bytes = std::move(*read);
        existingMode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return;
    }

    Document document = parse(bytes);
    // The platform drops the blanks before a value it writes, not those after it.
    while (!value.empty() && isBlank(value.front())) {
        value.remove_prefix(1);
    }
    Section* target = findSection(document, trimmed(section, isBlank));
    if (target == nullptr) {
        document.sections.push_back({std::string(trimmed(section, isBlank)), {}});
        target = &document.sections.back();
    }
    Entry* entry = findEntry(*target, trimmed(key, isBlank));
    if (entry == nullptr) {
        target->entries.push_back({std::string(trimmed(key, isBlank)), std::nullopt});
        entry = &target->entries.back();
    } else if (entry->value == value) {
        return;
    }
    entry->value = std::string(value);
    replaceFile(file, serialised(document), existingMode);
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file,
                         std::string_view fallback) {
    try {
        // Like the platform, a file that cannot be read is a file without the key.
        const FileDescriptor in(open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in) {
            return std::string(notFound);
        }
        const std::optional<std::string> bytes = readAll(in.get());
        if (!bytes) {
            return std::string(notFound);
        }
        Document document = parse(*bytes);
        Section* found = findSection(document, trimmed(section, isBlank));
        const Entry* entry = found == nullptr ? nullptr : findEntry(*found, trimmed(key, isBlank));
        if (entry == nullptr || !entry->value) {
            return std::string(notFound);
        }
        return std::string(unquoted(*entry->value).substr(0, valueLimit));
    } catch (...) {
        return std::string(fallback);
    }
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    try {
        std::lock_guard lock(writeMutex);
        writeLocked(section, key, value, file);
    } catch (...) {
        // A write that fails, for whatever reason, leaves the settings file as it was.
    }
}

std::string settingsFile() {
    return libraryFolder() + "/Zym_vis.ini";
}

}  // namespace zv
