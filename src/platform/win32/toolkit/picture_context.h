#pragma once

// Before any Windows header, as in every header of this toolkit.
#include "platform/win32/toolkit/win32_headers.h"

#include "platform/win32/dib_section_surface.h"

namespace zv {

// The memory surface of a picture. Whatever draws on it is shown at once: every drawing call
// has the picture's window repaint from it.
class PictureContext final : public DibSectionSurface {
  public:
    PictureContext(int32_t width, int32_t height, HWND view)
        : DibSectionSurface(width, height), view_(view) {}

    // The window shows what changed.
    void changed() const { ::InvalidateRect(view_, nullptr, FALSE); }

    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override;
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, DeviceContext* src,
                    int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc, uint32_t rop) override;
    int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth, int32_t destHeight,
                          int32_t xSrc, int32_t ySrc, int32_t srcWidth, int32_t srcHeight,
                          const void* bits, const BitmapInfoHeader& header, uint32_t usage,
                          uint32_t rop) override;
    Colour SetPixel(int32_t x, int32_t y, Colour colour) override;
    bool LineTo(int32_t x, int32_t y) override;
    int32_t FillRect(const Rect& rect, GdiObject brush) override;

  private:
    HWND view_;
};

}  // namespace zv
