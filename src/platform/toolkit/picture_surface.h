#pragma once

#include <cstdint>
#include <functional>

#include "core/colour.h"
#include "platform/device_context.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

// An off-screen image owned by a dialog: the renderers copy from it, the dialog paints it.
// Its pixels persist while the dialog is hidden. It has no border, so its inner size is its
// size.
class PictureSurface : public Control {
  public:
    virtual int32_t scaleWidth() const = 0;
    virtual int32_t scaleHeight() const = 0;

    // Sizes come as floating-point pixels and are rounded half to even. A negative size is
    // an invalid property value (380); one that does not fit 32 bits an overflow (6); one
    // the machine cannot hold is out of memory (7). A failing call leaves the surface as it
    // was. A call that changes the size raises Resize before it returns; the pixels of the
    // area kept stay, the area gained takes the background colour.
    virtual void setWidth(double pixels) = 0;
    virtual void setHeight(double pixels) = 0;
    // Both sides in one resize, which raises Resize once: the height is checked first, then
    // the width, then the area of the new size.
    virtual void setSize(double width, double height) = 0;

    virtual Colour backColor() const = 0;
    // Fills the whole surface with `colour`, which also becomes the colour of the area the
    // surface gains when it grows. A value above 0x00FFFFFF is an invalid property value.
    virtual void setBackColor(Colour colour) = 0;
    // Fills the whole surface with its background colour.
    virtual void cls() = 0;

    // The surface to paint on and to copy from; the same object for the surface's life.
    // While the surface has no area it holds the platform's stock bitmap of one black pixel,
    // so a copy whose source covers (0, 0) still copies that pixel.
    virtual DeviceContext& deviceContext() = 0;

    void onResize(std::function<void()> handler) { resize_.connect(std::move(handler)); }

  protected:
    Event<> resize_;
};

}  // namespace zv
