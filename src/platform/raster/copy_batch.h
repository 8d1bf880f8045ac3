#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/pixel_box.h"

namespace zv {

class RasterSurface;

// A frame's worth of unscaled SRCCOPY copies from one surface onto another, painted with the
// pixels the same BitBlt calls give one after the other. A narrow copy down a tall column
// touches a new cache line with every row, and a frame of thousands of them pays for that
// over and over; the batch paints the target in bands of rows instead, every copy's part of
// one band before the next, so that a band's lines stay in the cache while it is painted.
// The buffers stay between frames: a frame no larger than the last allocates nothing.
class CopyBatch {
  public:
    // Forgets the copies added so far.
    void clear() { copies_.clear(); }
    // A copy of the area at (x, y), extent (cx, cy), from the source's (srcX, srcY): the
    // arguments of BitBlt.
    void add(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t srcX, int32_t srcY);
    // Paints the copies added since the last clear onto `target` from `source`, which must
    // be another surface.
    void paint(RasterSurface& target, const RasterSurface& source);

  private:
    struct Copy {
        int32_t x, y, cx, cy, srcX, srcY;
    };
    // What a copy paints: a box of the target and how far its source pixels lie from it.
    struct Placed {
        PixelBox box;
        int64_t dx, dy;
    };

    void place(const RasterSurface& target, const RasterSurface& source);
    void pack(const RasterSurface& source);

    std::vector<Copy> copies_;
    std::vector<Placed> placed_;
    // The source columns the copies read, of every row: the box `reads_` of the source, row
    // by row.
    PixelBox reads_;
    std::vector<uint32_t> packed_;
};

}  // namespace zv
