#pragma once

#include <cstdint>

#include "core/processor.h"

namespace zv {

// Lines that each keep to a column or two, drawn by the hundred in one colour: the level
// lines and peak traces of a spectrum. As they share a colour, the order their pixels are
// painted in does not show, so each column's pixels are worked out first and then painted
// with AVX-512 sixteen columns side by side, a masked store a row, rather than one pixel a
// row each. Both paint on a surface `width` by `height` at `pixels`, the lines clipped to
// it, columns from `width` on painting nothing.

// LineTo(x, toY[x]) after MoveToEx(x, fromY), for each x from 0 to count - 1.
void drawColumnLines(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel,
                     SimdLevel level = widestSimdLevel());

// MoveToEx(0, fromY), then LineTo(x, toY[x]) for each x from 0 to count - 1: a vertical line
// and then lines a column across each.
void drawColumnTrace(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel,
                     SimdLevel level = widestSimdLevel());

}  // namespace zv
