#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "hosting/plugin_library.h"

namespace zv::host {

// Points the library at the settings folder: `named`, or the user's configuration folder,
// created when missing and seeded with a starter Zym_vis.ini for the libraries that keep
// settings. Throws RuntimeFailure when the folder cannot be made or used. The folder given to
// the library, as an absolute path; nothing when there is none (no HOME).
std::optional<std::filesystem::path> useSettingsFolder(
    const std::optional<std::filesystem::path>& named, const PluginApi& api,
    std::string_view library);

// The settings folder useSettingsFolder would use, as an absolute path, without making it.
std::optional<std::filesystem::path> settingsFolderFor(
    const std::optional<std::filesystem::path>& named);

// Creates `folder` and its parents; throws RuntimeFailure saying what it was for.
void createFolder(const std::filesystem::path& folder, std::string_view what);

}  // namespace zv::host
