#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "capi/zymvis.h"

namespace zv::host {

// Our own plug-in libraries, in the order `zymvis list` asks them.
inline constexpr std::array<std::string_view, 3> ourLibraries{"Zym_visOscillscope",
                                                              "Zym_visSpectrum", "Bars"};

// The entry points of one loaded library. Every library exports the same names, so each
// handle gets its own set.
struct PluginApi {
    decltype(&zv_surface_new) surfaceNew = nullptr;
    decltype(&zv_surface_free) surfaceFree = nullptr;
    decltype(&zv_surface_pixels) surfacePixels = nullptr;
    decltype(&zv_create) create = nullptr;
    decltype(&zv_release) release = nullptr;
    decltype(&zv_error_description) errorDescription = nullptr;
    decltype(&zv_draw_vis) drawVis = nullptr;
    decltype(&zv_do_config) doConfig = nullptr;
    decltype(&zv_dialog_view) dialogView = nullptr;
    decltype(&zv_dialog_act) dialogAct = nullptr;
    decltype(&zv_set_settings_folder) setSettingsFolder = nullptr;
    decltype(&zv_class_progid) classProgId = nullptr;
};

// A plug-in library loaded with dlopen for the rest of the process. The libraries keep
// thread-local state that outlives their objects, so a host must never unload them.
class PluginLibrary {
  public:
    // The library in `file`, loaded on first use; throws RuntimeFailure when the file will
    // not load or lacks an entry point. Safe to call from any thread.
    static const PluginLibrary& load(const std::filesystem::path& file);

    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const PluginApi& api() const { return api_; }
    // The programmatic identifiers of the library's classes, in its own order.
    std::vector<std::string> classes() const;

  private:
    explicit PluginLibrary(const std::filesystem::path& file);

    void* handle_ = nullptr;
    PluginApi api_;
};

// Where the library `name` lies in `folder`: lib<name>.so.
std::filesystem::path libraryFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace zv::host
