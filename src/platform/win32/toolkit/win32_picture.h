#pragma once

#include <cstdint>

#include "platform/win32/toolkit/picture_context.h"
#include "platform/win32/toolkit/win32_child.h"
#include "platform/win32/toolkit/win32_shape.h"

namespace zv {

// A picture surface held in a memory device context with a DIB section, shown by a child
// window that paints from it; other controls may stand in that window as their container.
class Win32Picture final : public Win32Control<PictureSurface> {
  public:
    Win32Picture(const ControlDesign& design, HWND parent, Colour backColor);

    int32_t width() const override { return surface_.width(); }
    int32_t height() const override { return surface_.height(); }
    int32_t scaleWidth() const override { return surface_.width(); }
    int32_t scaleHeight() const override { return surface_.height(); }
    void setWidth(double pixels) override;
    void setHeight(double pixels) override;
    void setSize(double width, double height) override;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override;
    void cls() override;
    DeviceContext& deviceContext() override { return surface_; }

    // The Resize a surface raises when it comes into being.
    void raiseCreationResize() { resize_(); }
    // The outlines drawn over the surface where it shows; the surface itself keeps none.
    Win32Outlines& outlines() { return outlines_; }

  private:
    static LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Copies the surface of the picture `view` shows onto `target`.
    static void paintFrom(HWND view, HDC target);
    void resizeTo(int32_t width, int32_t height);
    void fill(Colour colour);

    PictureContext surface_;
    Colour backColor_;
    Win32Outlines outlines_;
};

}  // namespace zv
