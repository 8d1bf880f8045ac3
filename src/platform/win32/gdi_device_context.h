#pragma once

// The seam names its constants like the GDI macros, so it is read before the Windows
// headers: once the macros exist they would rewrite its declarations.
#include "platform/device_context.h"

#include <windows.h>

namespace zv {

// The drawing seam on a real GDI device context: each operation is the GDI call of the same
// name on the wrapped HDC, which this class does not own. Pens and brushes are GDI handles.
class GdiDeviceContext : public DeviceContext {
  public:
    explicit GdiDeviceContext(HDC hdc) : hdc_(hdc) {}

    HDC hdc() const { return hdc_; }

    // A source that is not a GdiDeviceContext makes a copy fail; a null one is handed on
    // as no source, for operations that read none.
    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override;
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, DeviceContext* src,
                    int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc, uint32_t rop) override;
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
    HDC hdc_;
};

}  // namespace zv
