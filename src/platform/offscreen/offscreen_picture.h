#pragma once

#include <cstdint>

#include "platform/offscreen/offscreen_control.h"
#include "platform/raster/raster_surface.h"
#include "platform/toolkit/picture_surface.h"

namespace zv {

// A picture surface held in a raster image.
class OffscreenPicture final : public OffscreenControl<PictureSurface> {
  public:
    OffscreenPicture(const ControlDesign& design, Colour backColor);

    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    int32_t scaleWidth() const override { return width_; }
    int32_t scaleHeight() const override { return height_; }
    void setWidth(double pixels) override;
    void setHeight(double pixels) override;
    void setSize(double width, double height) override;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override;
    void cls() override;
    DeviceContext& deviceContext() override { return surface_; }

    // The Resize a surface raises when it comes into being.
    void raiseCreationResize() { resize_(); }

  private:
    void resizeTo(int32_t width, int32_t height);
    bool hasArea() const { return width_ > 0 && height_ > 0; }

    int32_t width_;
    int32_t height_;
    // The picture's pixels; without area, GDI's stock bitmap of one black pixel that a memory
    // context holds when no bitmap of its own is selected.
    RasterSurface surface_;
    Colour backColor_;
};

}  // namespace zv
