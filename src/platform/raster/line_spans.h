#pragma once

// Straight lines as spans of pixels: the rows and columns that LineTo draws by the thousand,
// and the runs a slanted line breaks into. Inline, so that a caller that knows its surface
// draws a row without a call.

#include <algorithm>
#include <cstdint>

namespace zv {

// The start pixel up to, not including, the end pixel.
struct Span {
    int64_t first;
    int64_t end;  // one past the last; no pixel when not above first
};

// The span of a straight line from `from` to `to` along its axis, within [0, limit).
inline Span spanAlong(int64_t from, int64_t to, int64_t limit) {
    return {std::max<int64_t>(from < to ? from : to + 1, 0),
            std::min<int64_t>(from < to ? to : from + 1, limit)};
}

// The pixels a slanted line whose minor axis steps once paints before the step: the walk
// steps after the pixel where its balance, `balance` at the start and 2 less a pixel, first
// turns negative, and what it gains at the step lasts to the end.
inline int64_t pixelsBeforeStep(int64_t balance) {
    return balance < 0 ? 1 : balance / 2 + 2;
}

// Paints `count` pixels from `p` on, `step` apart. Columns of the engines' level lines are
// hundreds of pixels long, each pixel on a row of its own: the stores do not depend on one
// another, so they go four a step.
inline void fillRun(uint32_t* p, int64_t count, int64_t step, uint32_t pixel) {
    for (; count >= 4; count -= 4, p += 4 * step) {
        p[0] = pixel;
        p[step] = pixel;
        p[2 * step] = pixel;
        p[3 * step] = pixel;
    }
    for (; count > 0; --count, p += step) {
        *p = pixel;
    }
}

// Paints `count` pixels, at least one, of a row from `p` on. The engines' rows are mostly one
// to four pixels long, of any of those lengths: those take four stores, some to the same
// pixel, and no branch on the length the processor could mispredict.
inline void fillRow(uint32_t* p, int64_t count, uint32_t pixel) {
    if (count > 4) {
        fillRun(p, count, 1, pixel);
        return;
    }
    const int64_t half = (count - 1) >> 1;
    p[0] = pixel;
    p[half] = pixel;
    p[count - 1 - half] = pixel;
    p[count - 1] = pixel;
}

// The row `y` from `fromX` to `toX` of a surface `width` by `height` at `pixels`, the end
// pixel left unpainted. Engines draw short dashes and level lines by the thousand, so the
// pixels are stored to directly.
inline void drawRowSpan(uint32_t* pixels, int32_t width, int32_t height, int64_t fromX, int64_t y,
                        int64_t toX, uint32_t pixel) {
    // Unsigned, a negative row is out of reach too.
    if (static_cast<uint64_t>(y) >= static_cast<uint64_t>(height)) {
        return;
    }
    const Span span = spanAlong(fromX, toX, width);
    if (span.first >= span.end) {
        return;
    }
    fillRow(pixels + y * width + span.first, span.end - span.first, pixel);
}

}  // namespace zv
