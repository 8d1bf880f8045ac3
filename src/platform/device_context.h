#pragma once

// The drawing seam: exactly the device-context operations the plug-ins use. The portable
// raster implements them in software with the platform's rules; the Windows build forwards
// each one to GDI on an HDC.

#include <cstdint>

#include "core/colour.h"

namespace zv {

constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr int32_t PS_SOLID = 0;

struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Layout-compatible with the platform's BITMAPINFOHEADER.
struct BitmapInfoHeader {
    uint32_t biSize = sizeof(BitmapInfoHeader);
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows stored bottom-up
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 32;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// A pen or brush; 0 is no object.
using GdiObject = uintptr_t;

class DeviceContext {
  public:
    virtual ~DeviceContext() = default;

    // `src` may be null for an operation that reads no source (0 fills black).
    virtual bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src,
                        int32_t x1, int32_t y1, uint32_t rop) = 0;
    virtual bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                            DeviceContext* src, int32_t xSrc, int32_t ySrc, int32_t wSrc,
                            int32_t hSrc, uint32_t rop) = 0;
    // Returns the number of scan lines copied, 0 on failure.
    virtual int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth,
                                  int32_t destHeight, int32_t xSrc, int32_t ySrc, int32_t srcWidth,
                                  int32_t srcHeight, const void* bits,
                                  const BitmapInfoHeader& header, uint32_t usage, uint32_t rop) = 0;
    // 0xFFFFFFFF for a point outside the surface.
    virtual Colour GetPixel(int32_t x, int32_t y) = 0;
    // The colour the pixel takes (as GDI answers: also for a point outside the surface).
    virtual Colour SetPixel(int32_t x, int32_t y, Colour colour) = 0;

    virtual GdiObject CreatePen(int32_t style, int32_t width, Colour colour) = 0;
    virtual GdiObject CreateSolidBrush(Colour colour) = 0;
    // Returns the object of the same kind it replaces (0 on failure).
    virtual GdiObject SelectObject(GdiObject object) = 0;
    virtual bool DeleteObject(GdiObject object) = 0;

    virtual bool MoveToEx(int32_t x, int32_t y) = 0;
    // Draws with the selected pen from the current point; the end point is not painted.
    virtual bool LineTo(int32_t x, int32_t y) = 0;
    // Fills left/top inclusive, right/bottom exclusive.
    virtual int32_t FillRect(const Rect& rect, GdiObject brush) = 0;
};

}  // namespace zv
