/*
 * Loads plug-in libraries with dlopen and gathers their entry points into one table per library.
 * load() is the only way in: it keeps one object per file for the life of the process, so the
 * references it returns stay valid. A library lacking any entry point is refused as a whole, so
 * users of the table need not test its pointers.
 */
#include "hosting/plugin_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "hosting/host_errors.h"

namespace zv::host {
namespace {

// F is deduced from the table's field, which gives the untyped address its function type.
template <class F>
void bind(void* handle, const std::filesystem::path& file, F& entry, const char* name) {
    entry = reinterpret_cast<F>(dlsym(handle, name));
    if (entry == nullptr) {
        throw RuntimeFailure(file.string() + " is no zymvis plug-in library: it has no " + name);
    }
}

}  // namespace

PluginLibrary::PluginLibrary(const std::filesystem::path& file) {
    // Local binding keeps each library's zv_* names to its own handle.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror() names the file itself.
        throw RuntimeFailure(std::string("cannot load ") + dlerror());
    }
    try {
        bind(handle_, file, api_.surfaceNew, "zv_surface_new");
        bind(handle_, file, api_.surfaceFree, "zv_surface_free");
        bind(handle_, file, api_.surfacePixels, "zv_surface_pixels");
        bind(handle_, file, api_.create, "zv_create");
        bind(handle_, file, api_.release, "zv_release");
        bind(handle_, file, api_.errorDescription, "zv_error_description");
        bind(handle_, file, api_.drawVis, "zv_draw_vis");
        bind(handle_, file, api_.doConfig, "zv_do_config");
        bind(handle_, file, api_.dialogView, "zv_dialog_view");
        bind(handle_, file, api_.dialogAct, "zv_dialog_act");
        bind(handle_, file, api_.setSettingsFolder, "zv_set_settings_folder");
        bind(handle_, file, api_.classProgId, "zv_class_progid");
    } catch (...) {
        // No destructor runs for a half-built object, so the handle has to be closed here before
        // the error goes on.
        dlclose(handle_);
        throw;
    }
}

const PluginLibrary& PluginLibrary::load(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<PluginLibrary>> loaded;
    // Held during the loading too, so two threads asking for one file cannot both load it.
    const std::lock_guard lock(mutex);
    // Different spellings share one entry: p/./libBars.so and p/libBars.so give the same key.
    const std::filesystem::path key = std::filesystem::absolute(file).lexically_normal();
    std::unique_ptr<PluginLibrary>& library = loaded[key];
    if (!library) {
        // If this throws, the entry stays empty and the next call tries again.
        library.reset(new PluginLibrary(file));
    }
    return *library;
}

std::vector<std::string> PluginLibrary::classes() const {
    std::vector<std::string> progIds;
    // The library marks the end of its classes with a null pointer; a null at index 0 gives an
    // empty list.
    for (int32_t i = 0; const char* progId = api_.classProgId(i); ++i) {
        progIds.emplace_back(progId);
    }
    return progIds;
}

std::filesystem::path libraryFile(const std::filesystem::path& folder, std::string_view name) {
    return folder / ("lib" + std::string(name) + ".so");
}

}  // namespace zv::host
