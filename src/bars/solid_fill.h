#pragma once

#include "core/colour.h"
#include "platform/device_context.h"

namespace zv {

// Fills `rect` with a brush of `colour` made for this one fill and released after it.
inline void fillSolid(DeviceContext& dc, const Rect& rect, Colour colour) {
    const GdiObject brush = dc.CreateSolidBrush(colour);
    dc.FillRect(rect, brush);
    dc.DeleteObject(brush);
}

}  // namespace zv
