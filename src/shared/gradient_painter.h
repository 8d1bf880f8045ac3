#pragma once

#include <cstdint>

#include "platform/device_context.h"

namespace zv {

// Kinds of blend: 1 horizontal, 2 horizontal mirrored, 3 vertical, 4 vertical mirrored,
// 5 diagonal falling, 6 diagonal rising; 0 paints nothing, any other kind paints black.
enum GradientKind : int32_t {
    GradientNone = 0,
    GradientHorizontal = 1,
    GradientHorizontalMirrored = 2,
    GradientVertical = 3,
    GradientVerticalMirrored = 4,
    GradientDiagonalFalling = 5,
    GradientDiagonalRising = 6,
};

// Paints a blend from colourA to colourB (from colourB to colourA when `swap` is true) into
// the rectangle. Overflow when a size or position leaves the 32-bit range.
void PaintGradient(DeviceContext& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colourA, int32_t colourB, int32_t kind, const int16_t& swap);

// One plain blend, built in a pixel buffer and copied to the surface in one operation.
void PaintGradientRect(DeviceContext& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t fromColour, int32_t toColour, int32_t kind);

}  // namespace zv
