#pragma once

#include <filesystem>
#include <optional>

namespace zv::host {

// Where zymvis finds the plug-in libraries when not told: the first folder of, in this
// order, the build tree's layout (build/<preset>/src/host/zymvis beside
// build/<preset>/plugins), an installation (bin/zymvis beside lib/zymvis) and a folder
// next to the program. Throws RuntimeFailure when none exists.
std::filesystem::path findPluginFolder(const std::filesystem::path& programFolder);

// The folder that holds the running program.
std::filesystem::path programFolder();

// $XDG_CONFIG_HOME/zymvis, or $HOME/.config/zymvis when XDG_CONFIG_HOME is unset, empty
// or relative (as the XDG base directory rules ask); nothing without either.
std::optional<std::filesystem::path> defaultSettingsFolder(const char* xdgConfigHome,
                                                           const char* home);

}  // namespace zv::host
