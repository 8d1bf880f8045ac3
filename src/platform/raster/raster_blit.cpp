// Rectangle copies, scaled copies and device-independent bitmap copies.

#include <cstdlib>
#include <typeinfo>

#include "platform/raster/image_transfer.h"
#include "platform/raster/raster_surface.h"

namespace zv {

namespace {

// The index byte of a ternary raster operation: 0xCC copies the source, 0x00 paints black.
uint32_t ropIndex(uint32_t rop) {
    return rop >> 16 & 0xFF;
}

// Whether the operation's result depends on the source, the test GDI uses to turn a copy
// into a plain fill of the destination (which needs no source surface at all).
bool readsSource(uint32_t rop) {
    return ((rop >> 2) & 0x330000) != (rop & 0x330000);
}

constexpr uint32_t biRgb = 0;

// The surface behind a device context, or null when it is another kind. As no class derives
// from a surface, comparing the exact type answers what a dynamic_cast would, without its
// walk of the class tree.
RasterSurface* rasterSurfaceOf(DeviceContext* dc) {
    if (dc == nullptr || typeid(*dc) != typeid(RasterSurface)) {
        return nullptr;
    }
    return static_cast<RasterSurface*>(dc);
}

}  // namespace

PixelSource RasterSurface::source() const {
    return {pixels_.data(), static_cast<ptrdiff_t>(width_), width_, height_};
}

bool RasterSurface::BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src,
                           int32_t x1, int32_t y1, uint32_t rop) {
    return StretchBlt(x, y, cx, cy, src, x1, y1, cx, cy, rop);
}

bool RasterSurface::StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                               DeviceContext* src, int32_t xSrc, int32_t ySrc, int32_t wSrc,
                               int32_t hSrc, uint32_t rop) {
    if (!readsSource(rop)) {
        if (ropIndex(rop) != 0x00) {
            return false;
        }
        fillBox(intersect(boxOfExtent(xDest, yDest, wDest, hDest), bounds()), 0x000000);
        return true;
    }
    RasterSurface* const from = rasterSurfaceOf(src);
    if (from == nullptr || ropIndex(rop) != 0xCC) {
        return false;
    }
    // An unscaled copy from another surface needs no more than the overlap of both boxes,
    // the source's moved onto the target; most are put off.
    if (wDest == wSrc && hDest == hSrc && from != this) {
        const int64_t dx = int64_t{xDest} - xSrc;
        const int64_t dy = int64_t{yDest} - ySrc;
        const PixelBox both = intersect(
            intersect(boxOfExtent(xDest, yDest, wDest, hDest), bounds()),
            offset(intersect(boxOfExtent(xSrc, ySrc, wSrc, hSrc), from->bounds()), dx, dy));
        // Nothing to copy is not a failure.
        if (both.empty()) {
            return true;
        }
        if (columns_.takes(from->columns_, both)) {
            columns_.add(from->columns_, pixels_.data(), width_, both, from->pixels_.data(),
                         from->width_, from->height_, both.left - dx, both.top - dy);
            return true;
        }
    }
    // A row spread down a box of its own width (an analyser's LED, the commonest stretch)
    // goes straight to the pixels when nothing needs clipping.
    if (hSrc == 1 && wDest == wSrc && wDest > 0 &&
        spreadRowOverWholeBox(*this, xDest, yDest, wDest, hDest, *from, xSrc, ySrc)) {
        return true;
    }
    TransferSide dst{xDest, yDest, wDest, hDest,
                     intersect(boxOfExtent(xDest, yDest, wDest, hDest), bounds())};
    TransferSide source{xSrc, ySrc, wSrc, hSrc,
                        intersect(boxOfExtent(xSrc, ySrc, wSrc, hSrc), from->bounds())};
    // Nothing to copy is not a failure.
    if (dst.visible.empty() || source.visible.empty() || !intersectVisible(dst, source)) {
        return true;
    }
    columns_.beforeWrite();
    from->columns_.beforeRead();
    // GDI takes a pixel off a source it stretches onto a single column or row.
    if (dst.width == 1 && source.width > 1) {
        --source.width;
    }
    if (dst.height == 1 && source.height > 1) {
        --source.height;
    }
    return putImage(*this, dst, from->source(), source);
}

int32_t RasterSurface::StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth,
                                     int32_t destHeight, int32_t xSrc, int32_t ySrc,
                                     int32_t srcWidth, int32_t srcHeight, const void* bits,
                                     const BitmapInfoHeader& header, uint32_t usage, uint32_t rop) {
    if (bits == nullptr || header.biSize < sizeof(BitmapInfoHeader) || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes == 0 ||
        header.biBitCount != 32 || header.biCompression != biRgb || usage > 2 || rop != SRCCOPY) {
        return 0;
    }
    const int64_t width = header.biWidth;
    const int64_t height = std::llabs(header.biHeight);
    const bool topDown = header.biHeight < 0;
    const auto* first = static_cast<const uint32_t*>(bits);
    const PixelSource image = topDown
                                  ? PixelSource{first, static_cast<ptrdiff_t>(width), width, height}
                                  : PixelSource{first + (height - 1) * width,
                                                -static_cast<ptrdiff_t>(width), width, height};

    TransferSide dst{xDest, yDest, destWidth, destHeight, {}};
    TransferSide src{xSrc, ySrc, srcWidth, srcHeight, {}};
    // Source rows count from the bottom of the image, even for a top-down buffer unless
    // it is copied whole from its origin.
    const bool wholeFromOrigin =
        src.x == 0 && src.y == 0 && src.width == dst.width && src.height == dst.height;
    if (!topDown || !wholeFromOrigin) {
        src.y = height - src.y - src.height;
    }
    if (src.y >= height && src.y + src.height + 1 < height) {
        src.y = height - 1;
    } else if (src.y > 0 && src.y + src.height + 1 < 0) {
        src.y = -src.height - 1;
    }
    src.visible = intersect(boxOfExtent(src.x, src.y, src.width, src.height), image.bounds());
    if (src.visible.empty()) {
        return 0;
    }
    // From here on GDI answers with the height of the image, whatever is visible.
    const auto lines = static_cast<int32_t>(height);
    dst.visible = intersect(boxOfExtent(dst.x, dst.y, dst.width, dst.height), bounds());
    if (dst.visible.empty() || !intersectVisible(dst, src)) {
        return lines;
    }
    columns_.beforeWrite();
    return putImage(*this, dst, image, src) ? lines : 0;
}

}  // namespace zv
