// Pixel reads and writes and rectangle fills.

#include <algorithm>
#include <cstring>

#include "platform/raster/colour_ref.h"
#include "platform/raster/raster_surface.h"

namespace zv {

namespace {

// Fills `count` pixels from `p`: a memset where the four bytes of the pixel agree (black and
// white, the clears), a plain fill otherwise.
void fillPixels(uint32_t* p, size_t count, uint32_t pixel) {
    if (pixel == (pixel & 0xFFu) * 0x01010101u) {
        std::memset(p, static_cast<int>(pixel & 0xFFu), count * sizeof(uint32_t));
    } else {
        std::fill_n(p, count, pixel);
    }
}

}  // namespace

void RasterSurface::fillBox(const PixelBox& box, uint32_t pixel) {
    columns_.beforeWrite();
    if (box.empty()) {
        return;
    }
    uint32_t* const first = pixels_.data() + box.top * width_ + box.left;
    const auto width = static_cast<size_t>(box.width());
    // Whole rows lie one after the other: one fill covers them all.
    if (box.width() == width_) {
        fillPixels(first, width * static_cast<size_t>(box.height()), pixel);
        return;
    }
    if (width == 1) {
        for (int64_t y = 0; y < box.height(); ++y) {
            first[y * width_] = pixel;
        }
        return;
    }
    for (int64_t y = 0; y < box.height(); ++y) {
        fillPixels(first + y * width_, width, pixel);
    }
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
