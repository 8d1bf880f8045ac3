#pragma once

#include "bars/owned_object.h"
#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// Fills `rect` with a brush of `colour` made for this one fill and released after it.
inline void fillSolid(DeviceContext& dc, const Rect& rect, Colour colour) {
    const OwnedObject brush = solidBrush(dc, colour);
    dc.FillRect(rect, brush.get());
}

}  // namespace zv
