#pragma once

// Slanted lines of a few pixels, which the engines draw their curves of by the tens of
// thousands a frame: their pixels are looked up rather than walked, inline, so that a
// caller that knows its surface draws one without a call.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zv {

// GDI scales points this far out down by 8 before stepping a slanted line, so that its
// error terms stay within 32 bits.
constexpr int32_t stepLimit = 0x10000000;

// How far a short line reaches each way.
constexpr int shortLineReach = 4;
constexpr int shortLineSide = 2 * shortLineReach + 1;
constexpr size_t shortLineCount = shortLineSide * shortLineSide;

// The pixels of a short line but its start, which every line paints, as offsets from the
// start, in no particular order. Eight bytes, so that finding one takes no multiplication.
struct alignas(8) ShortLine {
    // Slots the line does not fill repeat the start.
    std::array<int8_t, shortLineReach - 1> x{};
    std::array<int8_t, shortLineReach - 1> y{};
};

// Every short line, by how far it runs, dx + side * dy from the middle; filled once by the
// walk that draws longer lines, so that both paint the same pixels.
extern const std::array<ShortLine, shortLineCount> shortLines;

// Whether a line running dx, dy is short.
inline bool isShortLine(int64_t dx, int64_t dy) {
    return (static_cast<uint64_t>(dx + shortLineReach) < shortLineSide) &
           (static_cast<uint64_t>(dy + shortLineReach) < shortLineSide);
}

// The short line from (x, y) running dx, dy, the end pixel left unpainted, both ends on the
// surface `width` pixels wide at `pixels`.
inline void drawShortLine(uint32_t* pixels, int32_t width, int64_t x, int64_t y, int64_t dx,
                          int64_t dy, uint32_t pixel) {
    const ShortLine& line = shortLines[static_cast<size_t>((dy + shortLineReach) * shortLineSide +
                                                           dx + shortLineReach)];
    uint32_t* const p = pixels + y * width + x;
    *p = pixel;
    for (size_t i = 0; i < line.x.size(); ++i) {
        p[line.x[i] + int64_t{line.y[i]} * width] = pixel;
    }
}

}  // namespace zv
