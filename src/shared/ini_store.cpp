#include "shared/ini_store.h"

#include <memory>
#include <mutex>
#include <utility>

#include "shared/ini_document.h"
#include "shared/ini_file.h"
#include "shared/library_folder.h"

// Where there are no private-profile functions, this reader and writer gives their answers on
// every file a user may have edited by hand, as Windows (checked under Wine) gives them: the
// file is parsed into sections of entries, a changed file is written back from that parse.
//
// Every call reads the file afresh, as the platform's functions answer for the file as it
// is, whoever changed it; but a file whose bytes are those last parsed is not parsed again,
// so the keys of one load or save cost one parse, however large the file.
//
// A save replaces the file by a new one written beside it, so that a reader or a crash never
// meets half a file. A folder that takes no new file (read-only, the file itself writable)
// has the file rewritten in place instead, as the platform saves it there; that write is not
// atomic.

namespace zv {

namespace {

constexpr std::string_view notFound = "1";

// The last file parsed, by name and bytes.
class ParsedFile {
  public:
    std::shared_ptr<const IniDocument> parse(const std::string& file, std::string bytes) {
        {
            const std::lock_guard lock(mutex_);
            if (file == file_ && bytes == bytes_) {
                return document_;
            }
        }
        auto document = std::make_shared<IniDocument>(parseIni(bytes));
        remember(file, std::move(bytes), document);
        return document;
    }

    // The document of these bytes for a writer to change: the one kept, which a reader may
    // no longer have, unless a reader is holding it still.
    std::shared_ptr<IniDocument> take(const std::string& file, std::string_view bytes) {
        std::shared_ptr<IniDocument> document;
        {
            const std::lock_guard lock(mutex_);
            if (file == file_ && bytes == bytes_) {
                document = std::exchange(document_, nullptr);
                file_.clear();
                bytes_.clear();
            }
        }
        if (document == nullptr) {
            return std::make_shared<IniDocument>(parseIni(bytes));
        }
        return document.use_count() == 1 ? document : std::make_shared<IniDocument>(*document);
    }

    void remember(const std::string& file, std::string bytes,
                  std::shared_ptr<IniDocument> document) {
        const std::lock_guard lock(mutex_);
        file_ = file;
        bytes_ = std::move(bytes);
        document_ = std::move(document);
    }

  private:
    std::mutex mutex_;
    std::string file_;
    std::string bytes_;
    std::shared_ptr<IniDocument> document_;
};

ParsedFile parsedFile;

// Serialises the writers of this copy of the code; the lock file serialises them with every
// other copy, such as the other plug-in library in the same process, and other processes.
std::mutex writeMutex;

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file,
                         std::string_view fallback) {
    try {
        // Like the platform, a file that cannot be read is a file without the key.
        std::optional<std::string> bytes = readIniFile(file);
        if (!bytes) {
            return std::string(notFound);
        }
        const std::shared_ptr<const IniDocument> document =
            parsedFile.parse(file, std::move(*bytes));
        return readIniKey(*document, section, key).value_or(std::string(notFound));
    } catch (...) {
        return std::string(fallback);
    }
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    try {
        const std::lock_guard lock(writeMutex);
        changeIniFile(file, [&](std::string_view bytes) -> std::optional<std::string> {
            std::shared_ptr<IniDocument> document = parsedFile.take(file, bytes);
            if (!writeIniKey(*document, section, key, value)) {
                parsedFile.remember(file, std::string(bytes), std::move(document));
                return std::nullopt;
            }
            std::string written = serialiseIni(*document);
            // What the next call finds in the file, parsed already where the change reads
            // back as made.
            // A file without a mark that now starts with the bytes of one (a key written
            // first) reads in that encoding from now on.
            if (document->reparsesAsItself && encodingOf(written) == document->encoding) {
                parsedFile.remember(file, written, std::move(document));
            }
            return written;
        });
    } catch (...) {
        // A write that fails, for whatever reason, leaves the settings file as it was.
    }
}

std::string settingsFile() {
    return libraryFolder() + "/Zym_vis.ini";
}

}  // namespace zv
