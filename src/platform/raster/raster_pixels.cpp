// Pixel reads and writes and rectangle fills.

#include <algorithm>

#include "platform/raster/colour_ref.h"
#include "platform/raster/raster_surface.h"

namespace zv {

void RasterSurface::fillBox(const PixelBox& box, uint32_t pixel) {
    if (box.empty()) {
        return;
    }
    for (int64_t y = box.top; y < box.bottom; ++y) {
        uint32_t* row = pixels_.data() + y * width_;
        std::fill(row + box.left, row + box.right, pixel);
    }
}

Colour RasterSurface::GetPixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0xFFFFFFFFu;
    }
    return swapRedBlue(pixels_[static_cast<size_t>(y) * width_ + x]) & 0x00FFFFFFu;
}

Colour RasterSurface::SetPixel(int32_t x, int32_t y, Colour colour) {
    const uint32_t pixel = pixelOfColour(colour);
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<size_t>(y) * width_ + x] = pixel;
    }
    return swapRedBlue(pixel);
}

int32_t RasterSurface::FillRect(const Rect& rect, GdiObject brush) {
    const auto found = GdiObjectTable::instance().find(brush);
    if (!found || found->kind != GdiObjectKind::Brush) {
        return 0;
    }
    // The fill is a pattern copy of the rectangle's origin and extents, so an inverted
    // rectangle covers what a negative extent does: from one past the smaller edge to the
    // larger edge itself.
    const int64_t left = rect.left;
    const int64_t top = rect.top;
    fillBox(intersect(boxOfExtent(left, top, rect.right - left, rect.bottom - top), bounds()),
            found->pixel);
    return 1;
}

}  // namespace zv
