#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hosting/plugin_instance.h"

namespace zv::host {

// An object of `progId`. When the plug-in refuses to be created because of a key of its
// settings file in `settingsFolder`, the RuntimeFailure names the file, the key, its value
// and what the key allows.
std::unique_ptr<PlugInInstance> createPlugIn(
    const PluginLibrary& library, const std::string& progId,
    const std::optional<std::filesystem::path>& settingsFolder);

}  // namespace zv::host
