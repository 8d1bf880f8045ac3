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

    int32_t width() const override { return surface_.width(); }
    int32_t height() const override { return surface_.height(); }
    int32_t scaleWidth() const override { return surface_.width(); }
    int32_t scaleHeight() const override { return surface_.height(); }
    void setWidth(double pixels) override;
    void setHeight(double pixels) override;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override;
    void cls() override;
    DeviceContext& deviceContext() override { return surface_; }

    // The Resize a surface raises when it comes into being.
    void raiseCreationResize() { resize_(); }

  private:
    void resizeTo(int32_t width, int32_t height);

    RasterSurface surface_;
    Colour backColor_;
};

}  // namespace zv
