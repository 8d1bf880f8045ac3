/*
 * Draws on the memory surface first, then marks the picture's whole window for repainting, and
 * returns the drawing call's own result. Invalidating only queues the repaint, so several calls in
 * a row can end in a single WM_PAINT. Operations that alter no pixels, such as MoveToEx and
 * SelectObject, are not overridden. Writing through pixels() passes none of these overrides, so
 * such a writer has to call changed() itself.
 */
#include "platform/win32/toolkit/picture_context.h"

namespace zv {

bool PictureContext::BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src,
                            int32_t x1, int32_t y1, uint32_t rop) {
    // The qualified name picks the inherited drawing; without it this override would call itself
    // endlessly.
    const bool done = DibSectionSurface::BitBlt(x, y, cx, cy, src, x1, y1, rop);
    changed();
    return done;
}

bool PictureContext::StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                                DeviceContext* src, int32_t xSrc, int32_t ySrc, int32_t wSrc,
                                int32_t hSrc, uint32_t rop) {
    const bool done =
        DibSectionSurface::StretchBlt(xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, rop);
    changed();
    return done;
}

int32_t PictureContext::StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth,
                                      int32_t destHeight, int32_t xSrc, int32_t ySrc,
                                      int32_t srcWidth, int32_t srcHeight, const void* bits,
                                      const BitmapInfoHeader& header, uint32_t usage,
                                      uint32_t rop) {
    const int32_t lines =
        DibSectionSurface::StretchDIBits(xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                                         srcHeight, bits, header, usage, rop);
    // Runs even when no lines were copied, which costs no more than a needless repaint.
    changed();
    return lines;
}

Colour PictureContext::SetPixel(int32_t x, int32_t y, Colour colour) {
    const Colour set = DibSectionSurface::SetPixel(x, y, colour);
    changed();
    return set;
}

bool PictureContext::LineTo(int32_t x, int32_t y) {
    const bool done = DibSectionSurface::LineTo(x, y);
    changed();
    return done;
}

int32_t PictureContext::FillRect(const Rect& rect, GdiObject brush) {
    const int32_t done = DibSectionSurface::FillRect(rect, brush);
    changed();
    return done;
}

}  // namespace zv
