#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "capi/zymvis.h"
#include "hosting/plugin_library.h"

namespace zv::host {

// One plug-in object and the surface it paints on, as a player's visualisation window
// holds them. Belongs to the thread that made it, like the object inside.
class PlugInInstance {
  public:
    // Throws RuntimeFailure naming the class and the plug-in's error when it will not create.
    PlugInInstance(const PluginLibrary& library, const std::string& progId);
    ~PlugInInstance();
    PlugInInstance(const PlugInInstance&) = delete;
    PlugInInstance& operator=(const PlugInInstance&) = delete;

    const std::string& progId() const { return progId_; }
    const PluginApi& api() const { return api_; }
    zv_object* object() const { return object_; }

    // A surface of this size from now on (a fresh black one when the size changes).
    void resize(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const uint32_t* pixels() const;

    // Paints one frame: on a black area, or over the last frame with `trails`. Returns the
    // plug-in's status; describe() tells what a failure was.
    int32_t draw(const zv_array& data, bool trails);
    std::string describe(int32_t status) const;

  private:
    const PluginApi& api_;
    std::string progId_;
    zv_object* object_ = nullptr;
    zv_surface* surface_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace zv::host
