// One-pixel solid lines, drawn with the platform's rule for which pixels a line covers.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/raster/column_lines.h"
#include "platform/raster/line_clip.h"
#include "platform/raster/line_spans.h"
#include "platform/raster/raster_surface.h"
#include "platform/raster/short_lines.h"

namespace zv {

namespace {

// Points from stepLimit out: the line then runs elsewhere, and so does ours.
LinePoint withinStepRange(LinePoint p) {
    if (p.x >= stepLimit || p.x <= -stepLimit || p.y >= stepLimit || p.y <= -stepLimit) {
        return {p.x / 8, p.y / 8};
    }
    return p;
}

// Paints the pixels of a line from `from` towards `to` with an end off the surface that lie
// on it: the
// Bresenham walk along the longer axis, stepping the shorter one when the error term plus
// the octant's bias is positive. The bias is 1 in octants 3, 5, 6 and 8, so a line and its
// reverse can differ on exact ties, as they do in GDI.
// Out of line: it is rare, and inlined its set-up would weigh on every other line's call.
[[gnu::noinline]] void drawSlantedLine(uint32_t* pixels, int32_t width, int32_t height,
                                       LinePoint from, LinePoint to, uint32_t pixel) {
    LineSlope slope;
    slope.dx = std::llabs(to.x - from.x);
    slope.dy = std::llabs(to.y - from.y);
    slope.octant = octantOf(to.x - from.x, to.y - from.y);
    slope.bias = (slope.octant == 3 || slope.octant == 5 || slope.octant == 6 || slope.octant == 8);

    const PixelBox spanned{std::min(from.x, to.x), std::min(from.y, to.y),
                           std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
    LinePoint first = from;
    LinePoint last = to;
    const PixelBox clip = intersect(spanned, {0, 0, width, height});
    if (clip.empty() || clipLine(from, to, clip, slope, first, last) == ClipResult::Outside) {
        return;
    }
    const int64_t m = std::llabs(first.x - from.x);
    const int64_t n = std::llabs(first.y - from.y);
    const int64_t dx = slope.dx;
    const int64_t dy = slope.dy;
    const bool xMajor = slope.xMajor();
    int64_t error;
    int64_t length;
    int64_t majorStep;
    int64_t minorStep;
    int64_t errorIfStepped;
    int64_t errorIfNot;
    const int64_t xStep = slope.xIncreasing() ? 1 : -1;
    const int64_t yStep = slope.yIncreasing() ? width : -int64_t{width};
    if (xMajor) {
        error = 2 * dy - dx + 2 * m * dy - 2 * n * dx;
        length = std::llabs(last.x - first.x) + 1;
        majorStep = xStep;
        minorStep = yStep;
        errorIfStepped = 2 * dy - 2 * dx;
        errorIfNot = 2 * dy;
    } else {
        error = 2 * dx - dy + 2 * n * dx - 2 * m * dy;
        length = std::llabs(last.y - first.y) + 1;
        majorStep = yStep;
        minorStep = xStep;
        errorIfStepped = 2 * dx - 2 * dy;
        errorIfNot = 2 * dx;
    }
    // The end point itself is not painted.
    if (last == to) {
        --length;
    }
    uint32_t* p = pixels + first.y * width + first.x;
    // The decision is a selection rather than a branch: on most slopes it does not follow a
    // pattern the processor could predict.
    for (int64_t i = 0; i < length; ++i) {
        *p = pixel;
        const bool stepped = error + slope.bias > 0;
        p += stepped ? majorStep + minorStep : majorStep;
        error += stepped ? errorIfStepped : errorIfNot;
    }
}

// The column `from.x` from `from.y` to `toY`, the end pixel left unpainted.
void drawColumnSpan(uint32_t* pixels, int32_t width, int32_t height, LinePoint from, int64_t toY,
                    uint32_t pixel) {
    if (from.x < 0 || from.x >= width) {
        return;
    }
    const Span span = spanAlong(from.y, toY, height);
    if (span.first >= span.end) {
        return;
    }
    fillRun(pixels + span.first * width + from.x, span.end - span.first, width, pixel);
}

// A slanted line whose minor axis steps once (see pixelsBeforeStep, `balance` as
// drawLineWithin keeps it) is two straight runs, like the traces that join neighbouring
// columns.
void drawTwoRuns(uint32_t* p, int64_t major, int64_t majorStep, int64_t minorStep, int64_t balance,
                 uint32_t pixel) {
    const int64_t firstRun = pixelsBeforeStep(balance);
    fillRun(p, firstRun, majorStep, pixel);
    fillRun(p + firstRun * majorStep + minorStep, major - firstRun, majorStep, pixel);
}

// The same walk as drawSlantedLine's for a slanted line with both ends on the surface (and
// within the step range), so that nothing needs clipping. The engines draw their curves as
// thousands of such lines, in every direction; it fills the table of the shortest ones
// (short_lines.h) and draws the others: here the steps and the bias are worked out
// arithmetically rather than by finding the octant first, and each pixel's step is chosen
// without a branch.
void drawLineWithin(uint32_t* pixels, int32_t width, LinePoint from, LinePoint to, uint32_t pixel) {
    const int64_t dx = to.x - from.x;
    const int64_t dy = to.y - from.y;
    const int64_t xLength = std::llabs(dx);
    const int64_t yLength = std::llabs(dy);
    const bool xMajor = xLength > yLength;
    const int64_t xStep = dx < 0 ? -1 : 1;
    const int64_t yStep = dy > 0 ? width : -int64_t{width};
    const int64_t major = xMajor ? xLength : yLength;
    const int64_t minor = xMajor ? yLength : xLength;
    const int64_t majorStep = xMajor ? xStep : yStep;
    const int64_t minorStep = xStep + yStep - majorStep;
    // The octants with a bias, 3, 5, 6 and 8 as drawSlantedLine finds them, are those whose
    // minor axis runs backwards.
    const int64_t bias = minorStep < 0;
    // The error term plus the bias, negated: negative when the minor axis steps.
    int64_t balance = major - 2 * minor - bias;
    uint32_t* p = pixels + from.y * width + from.x;
    // The end point itself is not painted.
    if (major >= 8 && minor == 1) {
        // Shorter lines stay with the walk: runs of a pixel or two would end in branches the
        // processor cannot foresee. The length is tested first, as it is the more
        // foreseeable: the engines' curves are short lines, one step across or not.
        drawTwoRuns(p, major, majorStep, minorStep, balance, pixel);
        return;
    }
    // Counting the pixels down to none saves the loop a register and an instruction.
    const int64_t gainIfStepped = 2 * major;
    const int64_t lossEachPixel = 2 * minor;
    for (int64_t left = major; left != 0; --left) {
        *p = pixel;
        const int64_t stepped = balance >> 63;  // all ones or none
        p += majorStep + (minorStep & stepped);
        balance += (gainIfStepped & stepped) - lossEachPixel;
    }
}

}  // namespace

// Each short line drawn by the walk from the middle of a scratch surface of its own.
const std::array<ShortLine, shortLineCount> shortLines = [] {
    std::array<ShortLine, shortLineCount> lines{};
    for (int dy = -shortLineReach; dy <= shortLineReach; ++dy) {
        for (int dx = -shortLineReach; dx <= shortLineReach; ++dx) {
            std::array<uint32_t, shortLineCount> scratch{};
            drawLineWithin(scratch.data(), shortLineSide, {shortLineReach, shortLineReach},
                           {shortLineReach + dx, shortLineReach + dy}, 1);
            ShortLine& line = lines[static_cast<size_t>((dy + shortLineReach) * shortLineSide + dx +
                                                        shortLineReach)];
            const size_t start = shortLineReach * shortLineSide + shortLineReach;
            size_t slot = 0;
            for (size_t i = 0; i < scratch.size(); ++i) {
                if (scratch[i] != 0 && i != start) {
                    const int at = static_cast<int>(i);
                    line.x[slot] = static_cast<int8_t>(at % shortLineSide - shortLineReach);
                    line.y[slot] = static_cast<int8_t>(at / shortLineSide - shortLineReach);
                    ++slot;
                }
            }
        }
    }
    return lines;
}();

bool RasterSurface::drawLineOffRow(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    const LinePoint from{fromX, fromY};
    const LinePoint to{toX, toY};
    const auto columns = static_cast<uint64_t>(std::min<int64_t>(width_, stepLimit));
    const auto rows = static_cast<uint64_t>(std::min<int64_t>(height_, stepLimit));
    // Unsigned, a negative coordinate is out of reach too.
    const bool within =
        (static_cast<uint64_t>(from.x) < columns) & (static_cast<uint64_t>(to.x) < columns) &
        (static_cast<uint64_t>(from.y) < rows) & (static_cast<uint64_t>(to.y) < rows);
    if (from.x == to.x) {
        drawColumnSpan(pixels_.data(), width_, height_, from, to.y, penPixel_);
    } else if (within) [[likely]] {
        drawLineWithin(pixels_.data(), width_, from, to, penPixel_);
    } else {
        drawSlantedLine(pixels_.data(), width_, height_, withinStepRange(from), withinStepRange(to),
                        penPixel_);
    }
    return true;
}

void RasterSurface::drawColumnsFrom(int32_t fromY, const int16_t* toY, int16_t count,
                                    SimdLevel level) {
    if (count <= 0) {
        return;
    }
    columns_.beforeWrite();
    drawColumnLines(pixels_.data(), width_, height_, fromY, toY, count, penPixel_, level);
    penX_ = count - 1;
    penY_ = toY[count - 1];
}

void RasterSurface::drawTraceFrom(int32_t fromY, const int16_t* toY, int16_t count,
                                  SimdLevel level) {
    penX_ = 0;
    penY_ = fromY;
    if (count <= 0) {
        return;
    }
    columns_.beforeWrite();
    drawColumnTrace(pixels_.data(), width_, height_, fromY, toY, count, penPixel_, level);
    penX_ = count - 1;
    penY_ = toY[count - 1];
}

}  // namespace zv
