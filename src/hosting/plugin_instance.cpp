/*
 * Owns one plug-in object and its surface, and reaches both through the library's entry points.
 * The constructor creates the object, resize() has to succeed before draw() or pixels() is used,
 * and the destructor frees both.
 */
#include "hosting/plugin_instance.h"

#include <algorithm>

#include "hosting/host_errors.h"

namespace zv::host {

PlugInInstance::PlugInInstance(const PluginLibrary& library, const std::string& progId)
    : api_(library.api()), progId_(progId) {
    if (const int32_t status = api_.create(progId.c_str(), &object_); status != 0) {
        // The destructor does not run after a throwing constructor, so nothing is released here.
        throw RuntimeFailure("cannot create " + progId + ": " + describe(status));
    }
}

PlugInInstance::~PlugInInstance() {
    if (surface_ != nullptr) {
        api_.surfaceFree(surface_);
    }
    api_.release(object_);
}

void PlugInInstance::resize(int32_t width, int32_t height) {
    if (surface_ != nullptr && width == width_ && height == height_) {
        return;
    }
    zv_surface* made = api_.surfaceNew(width, height);
    if (made == nullptr) {
        throw RuntimeFailure("cannot make a surface of " + std::to_string(width) + "x" +
                             std::to_string(height) + ": " + api_.errorDescription());
    }
    // The old surface goes only once the new one exists, so a failed resize leaves the previous
    // surface and size in use.
    if (surface_ != nullptr) {
        api_.surfaceFree(surface_);
    }
    surface_ = made;
    width_ = width;
    height_ = height;
}

const uint32_t* PlugInInstance::pixels() const {
    return api_.surfacePixels(surface_);
}

int32_t PlugInInstance::draw(const zv_array& data, bool trails) {
    if (!trails) {
        std::fill_n(api_.surfacePixels(surface_), static_cast<size_t>(width_) * height_, 0u);
    }
    // The entry point takes the height before the width.
    return api_.drawVis(object_, surface_, &data, static_cast<float>(height_),
                        static_cast<float>(width_));
}

std::string PlugInInstance::describe(int32_t status) const {
    // The library is not told the status, so callers ask right after the failing call.
    return "error " + std::to_string(status) + ": " + api_.errorDescription();
}

}  // namespace zv::host
