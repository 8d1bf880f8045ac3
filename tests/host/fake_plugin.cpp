// A stand-in plug-in library for the host's tests, with classes whose pictures show what the
// host handed them:
//   FakeVis.Echo     row 0 shows the samples (pixel x = 0xAA0000 | sample x as 16 bits),
//                    pixel (0, 1) counts the frames drawn on the surface so far; the rest
//                    of the surface is left as it was.
//   FakeVis.Failing  draws like Echo but fails with error 6 on its third frame.
// Neither class has a settings dialog.
// Creating an object writes FakeVis.ini into the settings folder the host named, so a test
// can see the folder arrived.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "capi/zymvis.h"

struct zv_surface {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

struct zv_object {
    bool failing;
    int frames = 0;
};

namespace {

thread_local std::string lastError;
std::string settingsFolder;

int32_t fail(int32_t number, std::string description) {
    lastError = std::move(description);
    return number;
}

}  // namespace

extern "C" {

zv_surface* zv_surface_new(int32_t width, int32_t height) {
    return new zv_surface{width, height,
                          std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
}

void zv_surface_free(zv_surface* surface) {
    delete surface;
}

uint32_t* zv_surface_pixels(zv_surface* surface) {
    return surface->pixels.data();
}

int32_t zv_create(const char* progid, zv_object** out) {
    const std::string name = progid;
    if (name != "FakeVis.Echo" && name != "FakeVis.Failing") {
        return fail(429, "no class " + name);
    }
    if (!settingsFolder.empty()) {
        std::ofstream(settingsFolder + "/FakeVis.ini") << name << '\n';
    }
    *out = new zv_object{name == "FakeVis.Failing"};
    return 0;
}

void zv_release(zv_object* object) {
    delete object;
}

const char* zv_error_description(void) {
    return lastError.c_str();
}

int32_t zv_draw_vis(zv_object* object, zv_surface* surface, const zv_array* data, float height,
                    float width) {
    if (height != static_cast<float>(surface->height) ||
        width != static_cast<float>(surface->width)) {
        return fail(5, "drawVis was told " + std::to_string(width) + "x" + std::to_string(height) +
                           " for a surface of " + std::to_string(surface->width) + "x" +
                           std::to_string(surface->height));
    }
    if (data->type != ZV_ELEMENT_INT16 || data->lower_bound != 0 || data->count != 1024) {
        return fail(13, "drawVis wants 16-bit samples 0 to 1023");
    }
    if (object->failing && object->frames == 2) {
        return fail(6, "Overflow");
    }
    ++object->frames;
    const auto* samples = static_cast<const int16_t*>(data->data);
    for (int32_t x = 0; x < surface->width && x < data->count; ++x) {
        surface->pixels[static_cast<size_t>(x)] = 0xAA0000u | static_cast<uint16_t>(samples[x]);
    }
    if (surface->height > 1) {
        ++surface->pixels[static_cast<size_t>(surface->width)];
    }
    return 0;
}

int32_t zv_do_config(zv_object*) {
    return fail(438, "FakeVis has no settings dialog");
}

int32_t zv_dialog_view(zv_object*, const zv_dialog** out) {
    *out = nullptr;
    return 0;
}

int32_t zv_dialog_act(zv_object*, const zv_action*, zv_colour_question*) {
    return fail(5, "FakeVis has no settings dialog");
}

int32_t zv_set_settings_folder(const char* path) {
    settingsFolder = path != nullptr ? path : "";
    return 0;
}

const char* zv_class_progid(int32_t index) {
    static const char* const classes[] = {"FakeVis.Echo", "FakeVis.Failing"};
    return index >= 0 && index < 2 ? classes[index] : nullptr;
}

}  // extern "C"
