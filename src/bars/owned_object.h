#pragma once

#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// A pen or brush this code made, released when the scope ends, also when a failure ends the
// frame. Declared before any selection of it, so that the selection is undone first.
class OwnedObject {
  public:
    OwnedObject(DeviceContext& dc, GdiObject object) : dc_(dc), object_(object) {}
    ~OwnedObject() { dc_.DeleteObject(object_); }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;

    GdiObject get() const { return object_; }

  private:
    DeviceContext& dc_;
    GdiObject object_;
};

// A one-pixel solid pen of `colour`.
inline OwnedObject solidPen(DeviceContext& dc, Colour colour) {
    return OwnedObject(dc, dc.CreatePen(PS_SOLID, 1, colour));
}

// A solid brush of `colour`.
inline OwnedObject solidBrush(DeviceContext& dc, Colour colour) {
    return OwnedObject(dc, dc.CreateSolidBrush(colour));
}

}  // namespace zv
