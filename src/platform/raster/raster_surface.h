#pragma once

#include <cstdint>
#include <vector>

#include "platform/device_context.h"

namespace zv {

// A device context over a 32-bit pixel buffer, rows top to bottom, each pixel 0x00RRGGBB.
class RasterSurface : public DeviceContext {
public:
    // A black surface; negative sizes count as 0.
    RasterSurface(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }

    // Changes the size, keeping the pixels of the overlapping top-left area and filling
    // the area gained with `fill` (0x00BBGGRR). Throws std::bad_alloc when the machine
    // cannot hold the new size.
    void resize(int32_t width, int32_t height, Colour fill);
    // Fills every pixel with `colour` (0x00BBGGRR).
    void clear(Colour colour);

    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override;
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                    DeviceContext* src, int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc,
                    uint32_t rop) override;
    int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth, int32_t destHeight,
                          int32_t xSrc, int32_t ySrc, int32_t srcWidth, int32_t srcHeight,
                          const void* bits, const BitmapInfoHeader& header, uint32_t usage,
                          uint32_t rop) override;
    Colour GetPixel(int32_t x, int32_t y) override;
    Colour SetPixel(int32_t x, int32_t y, Colour colour) override;
    GdiObject CreatePen(int32_t style, int32_t width, Colour colour) override;
    GdiObject CreateSolidBrush(Colour colour) override;
    GdiObject SelectObject(GdiObject object) override;
    bool DeleteObject(GdiObject object) override;
    bool MoveToEx(int32_t x, int32_t y) override;
    bool LineTo(int32_t x, int32_t y) override;
    int32_t FillRect(const Rect& rect, GdiObject brush) override;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Converts between 0x00BBGGRR colour values and 0x00RRGGBB pixels (the same swap both ways).
constexpr uint32_t swapRedBlue(uint32_t v) {
    return (v & 0x0000FF00u) | (v & 0x000000FFu) << 16 | (v & 0x00FF0000u) >> 16;
}

}  // namespace zv
