/*
 * Settles which folder a library keeps its settings in, prepares it and hands it over.
 * useSettingsFolder gets the path from settingsFolderFor, creates and perhaps seeds the folder,
 * and only then tells the library. Having no folder at all is an empty result, not a failure.
 */
#include "hosting/settings_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "hosting/host_errors.h"
#include "hosting/host_folders.h"
#include "hosting/starter_settings.h"

namespace zv::host {

void createFolder(const std::filesystem::path& folder, std::string_view what) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder sets no error, although create_directories returns false for it, so the
    // error code decides and not the return value.
    if (error) {
        throw RuntimeFailure("cannot create the " + std::string(what) + " " + folder.string() +
                             ": " + error.message());
    }
}

std::optional<std::filesystem::path> settingsFolderFor(
    const std::optional<std::filesystem::path>& named) {
    // A named folder wins outright; the environment is read only when none was named.
    const std::optional<std::filesystem::path> chosen =
        named ? named : defaultSettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!chosen) {
        return std::nullopt;
    }
    // The library keeps the folder for later calls; an absolute one means the same then.
    return std::filesystem::absolute(*chosen);
}

std::optional<std::filesystem::path> useSettingsFolder(
    const std::optional<std::filesystem::path>& named, const PluginApi& api,
    std::string_view library) {
    const std::optional<std::filesystem::path> chosen = settingsFolderFor(named);
    if (!chosen) {
        // With nowhere else to go the libraries keep their settings beside themselves.
        return std::nullopt;
    }
    const std::filesystem::path& folder = *chosen;
    createFolder(folder, "settings folder");
    // Seeded before the library hears of the folder, so the starter is in place first.
    if (library == "Zym_visOscillscope" || library == "Zym_visSpectrum") {
        writeStarterSettings(folder);
    }
    if (const int32_t status = api.setSettingsFolder(folder.c_str()); status != 0) {
        throw RuntimeFailure("cannot use the settings folder " + folder.string() + ": error " +
                             std::to_string(status) + ": " + api.errorDescription());
    }
    return folder;
}

}  // namespace zv::host
