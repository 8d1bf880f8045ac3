#pragma once

#include <string>

#include "platform/raster/raster_surface.h"

namespace zv {

// Writes the surface as an 8-bit RGB PNG. Throws std::runtime_error naming the file and the
// reason when it cannot.
void writePng(const RasterSurface& surface, const std::string& path);

// Reads any PNG as a surface (alpha, if any, is dropped against black). Throws
// std::runtime_error naming the file and the reason when it cannot.
RasterSurface readPng(const std::string& path);

}  // namespace zv
