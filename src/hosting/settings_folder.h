#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "hosting/plugin_library.h"

namespace zv::host {

// Points the library at the settings folder: `named`, or the user's configuration folder,
// created when missing and seeded with a starter Zym_vis.ini for the libraries that keep
// settings; returns the folder, or nothing when there is none and the library keeps its
// settings beside itself. Throws RuntimeFailure when the folder cannot be made or used.
std::optional<std::filesystem::path> useSettingsFolder(
    const std::optional<std::filesystem::path>& named, const PluginApi& api,
    std::string_view library);

// Creates `folder` and its parents; throws RuntimeFailure saying what it was for.
void createFolder(const std::filesystem::path& folder, std::string_view what);

}  // namespace zv::host
