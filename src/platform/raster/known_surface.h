#pragma once

#include <typeinfo>

#include "platform/device_context.h"
#include "platform/raster/raster_surface.h"

namespace zv {

// Calls `draw` with the surface behind `dc`: as a RasterSurface when it is one, so that the
// calls of a frame that makes thousands of them go straight to the surface's code and can
// be inlined there, and as the device context itself otherwise (GDI on Windows), which
// takes the same calls one by one. As no class derives from a surface, comparing the exact
// type answers what a dynamic_cast would, without its walk of the class tree.
template <class Draw>
decltype(auto) withKnownSurface(DeviceContext& dc, Draw&& draw) {
    if (typeid(dc) == typeid(RasterSurface)) {
        return draw(static_cast<RasterSurface&>(dc));
    }
    return draw(dc);
}

}  // namespace zv
