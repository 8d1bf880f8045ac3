#pragma once

#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// A one-pixel solid pen selected for a group of lines. Leaving the scope puts the
// surface's previous pen back and releases this one, also when a failure ends the frame.
class ScopedPen {
  public:
    ScopedPen(DeviceContext& dc, Colour colour)
        : dc_(dc), pen_(dc.CreatePen(PS_SOLID, 1, colour)), previous_(dc.SelectObject(pen_)) {}
    ~ScopedPen() {
        dc_.SelectObject(previous_);
        dc_.DeleteObject(pen_);
    }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

  private:
    DeviceContext& dc_;
    GdiObject pen_;
    GdiObject previous_;
};

}  // namespace zv
