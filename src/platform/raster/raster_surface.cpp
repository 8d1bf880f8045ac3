/*
 * Sizes and clears the pixel buffer, landing put-off copies before either touches it.
 */
#include "platform/raster/raster_surface.h"

#include <algorithm>
#include <cstddef>

namespace zv {

RasterSurface::RasterSurface(int32_t width, int32_t height) {
    resize(width, height, 0);
}

void RasterSurface::resize(int32_t width, int32_t height, Colour fill) {
    columns_.beforeWrite();
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The new buffer is complete before any size or pixel member changes, so a failed allocation
    // leaves the old size and picture.
    std::vector<uint32_t, PixelAllocator<uint32_t>> next(
        static_cast<size_t>(width) * static_cast<size_t>(height), swapRedBlue(fill & 0x00FFFFFFu));
    // From 4x3 to 6x2, 4 columns of 2 rows are kept; the constructor starts from 0x0 and keeps
    // none.
    const int32_t keepW = std::min(width, width_);
    const int32_t keepH = std::min(height, height_);
    for (int32_t y = 0; y < keepH; ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepW,
                    next.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void RasterSurface::clear(Colour colour) {
    columns_.beforeWrite();
    std::fill(pixels_.begin(), pixels_.end(), swapRedBlue(colour & 0x00FFFFFFu));
}

}  // namespace zv
