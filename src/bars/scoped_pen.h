#pragma once

#include "bars/owned_object.h"
#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// Pens selected in turn from `first` on; leaving the scope puts the surface's previous pen
// back, also when a failure ends the frame. On a surface of a known type (see
// withKnownSurface) the selections go straight to its code.
template <class Surface>
class PenSelection {
  public:
    PenSelection(Surface& dc, GdiObject first) : dc_(dc), previous_(dc.SelectObject(first)) {}
    ~PenSelection() { dc_.SelectObject(previous_); }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

    void select(GdiObject pen) { dc_.SelectObject(pen); }

  private:
    Surface& dc_;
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
    PenSelection<DeviceContext> selection_;
};

}  // namespace zv
