/*
 * Carries the seam's drawing calls over to GDI, changing only types on the way: object handles are
 * reinterpreted, structures are passed by pointer cast and BOOL results become bool. The two
 * copying calls first turn their source into an HDC through sourceDc, and fail without calling GDI
 * when it has none. Handles are not tracked here, so whoever creates a pen or brush must delete
 * it, after selecting another object in its place.
 */
#include "platform/win32/gdi_device_context.h"

#include <cstddef>

namespace zv {

namespace {

// The pointer casts below hand the seam's structures to GDI as its own, so any difference in
// layout has to stop the build. Equal sizes alone would miss reordered fields, hence the offsets.
static_assert(sizeof(BitmapInfoHeader) == sizeof(BITMAPINFOHEADER));
static_assert(offsetof(BitmapInfoHeader, biHeight) == offsetof(BITMAPINFOHEADER, biHeight));
static_assert(offsetof(BitmapInfoHeader, biCompression) ==
              offsetof(BITMAPINFOHEADER, biCompression));
static_assert(offsetof(BitmapInfoHeader, biClrImportant) ==
              offsetof(BITMAPINFOHEADER, biClrImportant));
static_assert(sizeof(Rect) == sizeof(RECT) && offsetof(Rect, bottom) == offsetof(RECT, bottom));

// The HDC behind a source, or null when there is none; false for a source GDI cannot read.
bool sourceDc(DeviceContext* src, HDC& hdc) {
    if (src == nullptr) {
        hdc = nullptr;
        return true;
    }
    const auto* gdi = dynamic_cast<const GdiDeviceContext*>(src);
    if (gdi == nullptr) {
        return false;
    }
    hdc = gdi->hdc();
    return true;
}

HGDIOBJ handleOf(GdiObject object) {
    return reinterpret_cast<HGDIOBJ>(object);
}
GdiObject objectOf(HGDIOBJ handle) {
    return reinterpret_cast<GdiObject>(handle);
}

}  // namespace

bool GdiDeviceContext::BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src,
                              int32_t x1, int32_t y1, uint32_t rop) {
    // Stays unset when sourceDc returns false; the && then skips the GDI call that would read it.
    HDC from;
    return sourceDc(src, from) && ::BitBlt(hdc_, x, y, cx, cy, from, x1, y1, rop) != FALSE;
}

bool GdiDeviceContext::StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                                  DeviceContext* src, int32_t xSrc, int32_t ySrc, int32_t wSrc,
                                  int32_t hSrc, uint32_t rop) {
    HDC from;
    return sourceDc(src, from) && ::StretchBlt(hdc_, xDest, yDest, wDest, hDest, from, xSrc, ySrc,
                                               wSrc, hSrc, rop) != FALSE;
}

int32_t GdiDeviceContext::StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth,
                                        int32_t destHeight, int32_t xSrc, int32_t ySrc,
                                        int32_t srcWidth, int32_t srcHeight, const void* bits,
                                        const BitmapInfoHeader& header, uint32_t usage,
                                        uint32_t rop) {
    // For a format with a colour table, GDI reads the table from the memory right behind the
    // header, so it must follow `header` there.
    return ::StretchDIBits(hdc_, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                           srcHeight, bits, reinterpret_cast<const BITMAPINFO*>(&header), usage,
                           rop);
}

Colour GdiDeviceContext::GetPixel(int32_t x, int32_t y) {
    // Gives CLR_INVALID for a point outside the clipping region.
    return ::GetPixel(hdc_, x, y);
}

Colour GdiDeviceContext::SetPixel(int32_t x, int32_t y, Colour colour) {
    return ::SetPixel(hdc_, x, y, colour);
}

GdiObject GdiDeviceContext::CreatePen(int32_t style, int32_t width, Colour colour) {
    return objectOf(::CreatePen(style, width, colour));
}

GdiObject GdiDeviceContext::CreateSolidBrush(Colour colour) {
    return objectOf(::CreateSolidBrush(colour));
}

GdiObject GdiDeviceContext::SelectObject(GdiObject object) {
    // Returns the object that was selected before, which the caller needs to put back later.
    return objectOf(::SelectObject(hdc_, handleOf(object)));
}

bool GdiDeviceContext::DeleteObject(GdiObject object) {
    return ::DeleteObject(handleOf(object)) != FALSE;
}

bool GdiDeviceContext::MoveToEx(int32_t x, int32_t y) {
    return ::MoveToEx(hdc_, x, y, nullptr) != FALSE;
}

bool GdiDeviceContext::LineTo(int32_t x, int32_t y) {
    // The end point itself is not drawn but becomes the current position: with a one-pixel pen, a
    // line from (0, 0) to (3, 0) paints x = 0, 1 and 2.
    return ::LineTo(hdc_, x, y) != FALSE;
}

int32_t GdiDeviceContext::FillRect(const Rect& rect, GdiObject brush) {
    // The right and bottom edges are left out, so a rectangle from 0 to 10 fills columns 0 to 9.
    return ::FillRect(hdc_, reinterpret_cast<const RECT*>(&rect),
                      static_cast<HBRUSH>(handleOf(brush)));
}

}  // namespace zv
