#include "shared/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace zv {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(count));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

bool isRegular(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens `file` when it is a regular file. The name is looked at first, so that opening a
// FIFO (which waits for a writer) or a device never happens; the descriptor is checked
// again, the name may have changed in between. O_NONBLOCK covers that moment.
FileDescriptor openRegular(const std::string& file, int access) {
    struct stat status {};
    if (stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return FileDescriptor(-1);
    }
    FileDescriptor fd(open(file.c_str(), access | O_NONBLOCK | O_CLOEXEC));
    if (fd && !isRegular(fd.get())) {
        errno = EISDIR;
        return FileDescriptor(-1);
    }
    return fd;
}

// The file a chain of symbolic links ends at, which need not exist yet: the target of a
// dangling link is where its first save goes.
std::string linkTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<size_t>(length) >= sizeof target) {
            return path;
        }
        const std::string next(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = next.starts_with('/') || slash == std::string::npos
                   ? next
                   : path.substr(0, slash + 1) + next;
    }
    return path;
}

// The file's current bytes, empty for a file that does not exist; nothing when it exists
// and is not one to rewrite.
std::optional<std::string> currentBytes(const FileDescriptor& in, bool missing) {
    if (in) {
        return readAll(in.get());
    }
    return missing ? std::optional<std::string>("") : std::nullopt;
}

// Writes the bytes to a new file beside the old one and renames it over it, so a reader
// sees the old file or the new one and never half of either. One name serves for the new
// file: only the holder of the lock writes it, and a leftover from a crash is removed first.
// False when the folder takes no new file, and nothing was changed.
bool replaceFile(const std::string& file, std::string_view bytes, const FileDescriptor& in) {
    const std::string temporary = file + ".tmp";
    unlink(temporary.c_str());
    const FileDescriptor out(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out) {
        return false;
    }
    struct stat status {};
    const bool written = (!in || (fstat(in.get(), &status) == 0 &&
                                  fchmod(out.get(), status.st_mode & 07777) == 0)) &&
                         writeAll(out.get(), bytes) && fsync(out.get()) == 0;
    if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
        unlink(temporary.c_str());
    }
    return true;
}

// Where the folder takes no new file (it is read-only, the file itself writable), the file
// is rewritten where it stands, as the platform saves it: a reader or a crash during the
// write may then find it half written.
void rewriteInPlace(const FileDescriptor& in, std::string_view bytes) {
    if (lseek(in.get(), 0, SEEK_SET) == 0 && writeAll(in.get(), bytes) &&
        ftruncate(in.get(), static_cast<off_t>(bytes.size())) == 0) {
        fsync(in.get());
    }
}

}  // namespace

std::optional<std::string> readIniFile(const std::string& file) {
    const FileDescriptor in = openRegular(file, O_RDONLY);
    return in ? readAll(in.get()) : std::nullopt;
}

void changeIniFile(const std::string& file,
                   const std::function<std::optional<std::string>(std::string_view)>& change) {
    const std::string target = linkTarget(file);
    const FileDescriptor lock(open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (lock && flock(lock.get(), LOCK_EX) != 0) {
        return;
    }
    // Opened under the lock, or another writer's rename could leave us a file no longer
    // there; opened for writing although read first: a file we may not write is one we
    // leave alone. Without a lock file, the file itself is the lock every writer in place
    // takes.
    const FileDescriptor in = openRegular(target, O_RDWR);
    const bool missing = !in && errno == ENOENT;
    if (!lock && (!in || flock(in.get(), LOCK_EX) != 0)) {
        return;
    }
    const std::optional<std::string> bytes = currentBytes(in, missing);
    if (!bytes) {
        return;
    }
    const std::optional<std::string> next = change(*bytes);
    if (!next) {
        return;
    }
    if ((!lock || !replaceFile(target, *next, in)) && in) {
        rewriteInPlace(in, *next);
    }
}

}  // namespace zv
