#pragma once

#include "bars/owned_object.h"
#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// Pens selected in turn from `first` on; leaving the scope puts the surface's previous pen
// back, also when a failure ends the frame.
class PenSelection {
  public:
    PenSelection(DeviceContext& dc, GdiObject first) : dc_(dc), previous_(dc.SelectObject(first)) {}
    ~PenSelection() { dc_.SelectObject(previous_); }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

    void select(GdiObject pen) { dc_.SelectObject(pen); }

  private:
    DeviceContext& dc_;
    GdiObject previous_;
};

// A one-pixel solid pen selected for a group of lines. Leaving the scope puts the
// surface's previous pen back and releases this one, also when a failure ends the frame.
class ScopedPen {
  public:
    ScopedPen(DeviceContext& dc, Colour colour)
        : pen_(solidPen(dc, colour)), selection_(dc, pen_.get()) {}

  private:
    OwnedObject pen_;
    PenSelection selection_;
};

}  // namespace zv
