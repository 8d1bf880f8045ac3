#include "shared/ini_store.h"

#include <windows.h>

#include <array>
#include <cstring>

#include "shared/library_folder.h"

namespace zv {

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file,
                         std::string_view fallback) {
    try {
        // 255 characters: the platform fills in at most 254 and a NUL.
        std::array<char, 255> buffer{};
        GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(), "1",
                                 buffer.data(), buffer.size(), file.c_str());
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    } catch (...) {
        return std::string(fallback);
    }
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    try {
        // The outcome is not examined: a failed write leaves the settings as they were.
        WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                   std::string(value).c_str(), file.c_str());
    } catch (...) {
    }
}

std::string settingsFile() {
    return libraryFolder() + "\\Zym_vis.ini";
}

}  // namespace zv
