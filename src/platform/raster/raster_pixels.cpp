// Pixel reads and writes and rectangle fills.

#include "platform/raster/box_fill.h"
#include "platform/raster/colour_ref.h"
#include "platform/raster/raster_surface.h"

namespace zv {

void RasterSurface::fillBox(const PixelBox& box, uint32_t pixel) {
    columns_.beforeWrite();
    // Clears of many rows wait for the narrow copies that usually follow, and land with them
    // band by band.
    if (box.width() == width_ && box.height() >= minPutOffFillRows) {
        columns_.addFill(pixels_.data(), width_, box, pixel);
        return;
    }
    fillBoxOf(pixels_.data(), width_, box, pixel);
}

Colour RasterSurface::GetPixel(int32_t x, int32_t y) {
    columns_.beforeRead();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0xFFFFFFFFu;
    }
    return swapRedBlue(pixels_[static_cast<size_t>(y) * width_ + x]) & 0x00FFFFFFu;
}

Colour RasterSurface::SetPixel(int32_t x, int32_t y, Colour colour) {
    columns_.beforeWrite();
    const uint32_t pixel = pixelOfColour(colour);
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<size_t>(y) * width_ + x] = pixel;
    }
    return swapRedBlue(pixel);
}

int32_t RasterSurface::FillRect(const Rect& rect, GdiObject brush) {
    GdiObjectInfo found{};
    if (!GdiObjectTable::instance().find(brush, found) || found.kind != GdiObjectKind::Brush) {
        return 0;
    }
    // The fill is a pattern copy of the rectangle's origin and extents, so an inverted
    // rectangle covers what a negative extent does: from one past the smaller edge to the
    // larger edge itself.
    const int64_t left = rect.left;
    const int64_t top = rect.top;
    fillBox(intersect(boxOfExtent(left, top, rect.right - left, rect.bottom - top), bounds()),
            found.pixel);
    return 1;
}

}  // namespace zv
