#pragma once

// A plug-in library loaded the way a host loads it, with its C interface looked up.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/zymvis.h"

namespace zv {

struct Library {
    void* handle = nullptr;
    decltype(&zv_create) create = nullptr;
    decltype(&zv_release) release = nullptr;
    decltype(&zv_call) call = nullptr;
    decltype(&zv_draw_vis) drawVis = nullptr;
    decltype(&zv_do_config) doConfig = nullptr;
    decltype(&zv_error_description) errorDescription = nullptr;
    decltype(&zv_class_progid) classProgId = nullptr;
    decltype(&zv_surface_new) surfaceNew = nullptr;
    decltype(&zv_surface_free) surfaceFree = nullptr;
    decltype(&zv_surface_pixels) surfacePixels = nullptr;
    decltype(&zv_surface_width) surfaceWidth = nullptr;
    decltype(&zv_surface_height) surfaceHeight = nullptr;
    decltype(&zv_set_settings_folder) setSettingsFolder = nullptr;
    decltype(&zv_dialog_view) dialogView = nullptr;
    decltype(&zv_dialog_act) dialogAct = nullptr;

    explicit Library(const char* path) {
        // Kept mapped after dlclose: the libraries hold state for the process's lifetime
        // (the toolkit, the drawing objects' table) that an unload would leave unreachable,
        // which the leak checker would report after every test.
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle == nullptr) {
            ADD_FAILURE() << dlerror();
            return;
        }
        bind(create, "zv_create");
        bind(release, "zv_release");
        bind(call, "zv_call");
        bind(drawVis, "zv_draw_vis");
        bind(doConfig, "zv_do_config");
        bind(errorDescription, "zv_error_description");
        bind(classProgId, "zv_class_progid");
        bind(surfaceNew, "zv_surface_new");
        bind(surfaceFree, "zv_surface_free");
        bind(surfacePixels, "zv_surface_pixels");
        bind(dialogView, "zv_dialog_view");
        bind(dialogAct, "zv_dialog_act");
        bind(surfaceWidth, "zv_surface_width");
        bind(surfaceHeight, "zv_surface_height");
        // The plug-ins with settings keep them in the test's scratch folder, never beside
        // the built libraries.
        bind(setSettingsFolder, "zv_set_settings_folder");
        EXPECT_EQ(setSettingsFolder(::testing::TempDir().c_str()), 0);
    }
    ~Library() {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    template <class F>
    void bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle, name));
        ASSERT_NE(f, nullptr) << name;
    }

    std::vector<std::string> progIds() const {
        std::vector<std::string> ids;
        for (int32_t i = 0; const char* id = classProgId(i); ++i) {
            ids.emplace_back(id);
        }
        return ids;
    }
};

}  // namespace zv
