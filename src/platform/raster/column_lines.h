#pragma once

#include <cstdint>

#include "core/processor.h"

namespace zv {

// Paints the columns x = 0 to count - 1 (those left of `width`) of a surface `width` by
// `height` at `pixels`, each from row `fromY` to row toY[x], the end pixel left unpainted and
// the rest clipped to the surface: the pixels of LineTo(x, toY[x]) after MoveToEx(x, fromY)
// for each x in turn. The columns all have the same colour, so the order they are painted in
// does not show, and with AVX-512 they go sixteen side by side, a masked store a row, rather
// than one pixel a row each.
void drawColumnLines(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel,
                     SimdLevel level = widestSimdLevel());

}  // namespace zv
