#pragma once

// The settings file on a POSIX file system: read without blocking on what is no regular
// file, and saved so that no reader or crash ever finds half a file where the folder allows.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// The file's bytes; nothing when there is no regular file of that name to read: none at all,
// one we may not read, a folder, a FIFO, a device.
std::optional<std::string> readIniFile(const std::string& file);

// Changes the file under a lock that serialises every writer, in this process and others:
// `change` gets the bytes the file holds (empty when there is none yet) and gives the new
// ones, or nothing to leave the file as it is. A symbolic link is saved through: its target
// takes the new bytes. A file that exists and is no regular file, or one we may not write,
// is left alone. Failures change nothing and report nothing.
void changeIniFile(const std::string& file,
                   const std::function<std::optional<std::string>(std::string_view)>& change);

}  // namespace zv
