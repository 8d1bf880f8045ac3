#pragma once

#include <cstdint>

#include "platform/raster/pixel_box.h"

namespace zv {

struct LinePoint {
    int64_t x = 0;
    int64_t y = 0;

    bool operator==(const LinePoint&) const = default;
};

// How a digital line steps, the way GDI walks it: the absolute extents, the octant (1 to 8,
// clockwise from +x with y pointing down, the boundaries belonging as GDI assigns them) and
// the bias added to the error term before each decision, which settles exact ties.
struct LineSlope {
    int64_t dx = 0;
    int64_t dy = 0;
    int64_t bias = 0;
    int octant = 1;

    bool xMajor() const { return isOctantIn(0b1001'1001); }
    bool sameSigns() const { return isOctantIn(0b0011'0011); }
    bool xIncreasing() const { return isOctantIn(0b1100'0011); }
    bool yIncreasing() const { return isOctantIn(0b0000'1111); }

  private:
    bool isOctantIn(unsigned octants) const { return (octants >> (octant - 1) & 1u) != 0; }
};

// The octant of a line running dx, dy (signed) from its start.
int octantOf(int64_t dx, int64_t dy);

enum class ClipResult { Outside, Clipped, Inside };

// Finds the first and last points of the line from `start` to `end` (both ends counted) that
// lie inside `clip`. Each crossing is computed from the line's own error terms, so walking
// the clipped part with the error of its first point visits the same pixels as the whole
// line. Extents must be below 2^30 so that the products stay within 64 bits.
ClipResult clipLine(LinePoint start, LinePoint end, const PixelBox& clip, const LineSlope& slope,
                    LinePoint& first, LinePoint& last);

}  // namespace zv
