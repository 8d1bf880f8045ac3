#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zv::host {

// The folder of plug-in libraries: `named` when given (a UsageError when it is no folder),
// else the first folder of, in this order, the build tree's layout
// (build/<preset>/src/host/zymvis beside build/<preset>/plugins), an installation
// (bin/zymvis beside lib/<multiarch>/zymvis) and a folder next to the program; a
// RuntimeFailure when none exists.
std::filesystem::path pluginFolder(const std::optional<std::filesystem::path>& named);

// The first of `candidates` that is a folder; a RuntimeFailure naming every one looked in,
// followed by `hint`, when none is.
std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& candidates,
                                  std::string_view hint);

// The folder of the shared library that holds `code`, an address inside it: how a library
// loaded by someone else's program finds what was installed beside it.
std::filesystem::path folderOfLibraryHolding(const void* code);

// $XDG_CONFIG_HOME/zymvis, or $HOME/.config/zymvis when XDG_CONFIG_HOME is unset, empty
// or relative (as the XDG base directory rules ask); nothing without either.
std::optional<std::filesystem::path> defaultSettingsFolder(const char* xdgConfigHome,
                                                           const char* home);

}  // namespace zv::host
