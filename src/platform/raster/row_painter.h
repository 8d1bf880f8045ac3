#pragma once

#include <cstdint>

#include "platform/raster/line_spans.h"

namespace zv {

// Rows of one span from `fromX` to `toX` on a surface, each painted as a LineTo along the row
// paints it, the span clipped to the surface once for all of them: columns of dashes paint
// thousands a frame, each then a compare and its stores.
class RowPainter {
  public:
    // The span of a surface `width` by `height` at `pixels`, painted with `pixel`.
    RowPainter(uint32_t* pixels, int32_t width, int32_t height, int64_t fromX, int64_t toX,
               uint32_t pixel) {
        const Span span = spanAlong(fromX, toX, width);
        count_ = span.end - span.first;
        // An empty span, or a surface with no rows, paints no row: no address is worked out
        // for it, as the span may lie anywhere left or right of the surface and a surface
        // with no rows has no pixels.
        const bool paints = count_ > 0 && height > 0;
        first_ = paints ? pixels + span.first : pixels;
        width_ = width;
        rows_ = paints ? static_cast<uint64_t>(height) : 0;
        pixel_ = pixel;
    }

    // Paints row `y`, nothing when it is off the surface.
    void paint(int64_t y) const {
        // Unsigned, a negative row is out of reach too.
        if (static_cast<uint64_t>(y) < rows_) {
            fillRow(first_ + y * width_, count_, pixel_);
        }
    }

  private:
    uint32_t* first_;
    int64_t count_;
    int64_t width_;
    uint64_t rows_;
    uint32_t pixel_;
};

}  // namespace zv
