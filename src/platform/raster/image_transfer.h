#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/raster/pixel_box.h"

namespace zv {

class RasterSurface;

// Read-only 32-bit pixels, rows from the top at any stride (negative for a buffer stored
// bottom-up).
struct PixelSource {
    const uint32_t* top = nullptr;
    ptrdiff_t stride = 0;  // in pixels
    int64_t width = 0;
    int64_t height = 0;

    const uint32_t* row(int64_t y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
    PixelBox bounds() const { return {0, 0, width, height}; }
};

// One side of a copy: the origin and signed extent as handed over, and the part of it that
// is visible (on the destination) or available (on the source).
struct TransferSide {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
    PixelBox visible;
};

// The stretch of one row of another surface, columns one to one, onto the `height` rows of
// the box at (x, y) `width` pixels wide (an analyser's LED), when both lie whole on their
// surfaces: the walks of both axes would then run unclipped from start to end, every
// destination row on that one source row, so the row is copied onto each of them. False,
// drawing nothing, when the copy needs clipping, has an extent a stretch does not draw, or
// reads the target itself. The width is positive.
bool spreadRowOverWholeBox(RasterSurface& target, int64_t x, int64_t y, int64_t width,
                           int64_t height, const RasterSurface& from, int64_t srcX, int64_t srcY);

// Narrows both visible boxes to the part the copy can use; false when nothing is left. A
// stretched copy maps each box onto the other side and keeps a pixel of margin for the
// rounding, as GDI does; the stretch itself then clips exactly.
bool intersectVisible(TransferSide& dst, TransferSide& src);

// Copies the source onto `target`, unscaled when both sides have the same extents and
// stretched otherwise: the platform's default stretch mode, BLACKONWHITE, ANDs the pixels a
// shrink merges and repeats the ones an enlargement spreads. A source may be the target's
// own pixels. False when the stretch finds nothing to copy, which GDI reports as a failure.
bool putImage(RasterSurface& target, const TransferSide& dst, const PixelSource& source,
              const TransferSide& src);

}  // namespace zv
