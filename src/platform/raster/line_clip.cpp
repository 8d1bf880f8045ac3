#include "platform/raster/line_clip.h"

namespace zv {

namespace {

enum Outcode : unsigned { outLeft = 1, outRight = 2, outTop = 4, outBottom = 8 };

unsigned outcode(LinePoint p, const PixelBox& clip) {
    unsigned code = 0;
    if (p.x < clip.left) {
        code |= outLeft;
    } else if (p.x >= clip.right) {
        code |= outRight;
    }
    if (p.y < clip.top) {
        code |= outTop;
    } else if (p.y >= clip.bottom) {
        code |= outBottom;
    }
    return code;
}

// The line's offsets at a crossing. With the error term e = 2dy - dx + 2m*dy - 2n*dx (x
// major) the pixel m steps along x sits n steps along y exactly when
// -2dx < e + bias - 2dy <= 0; solving that for n (or for the smallest m of a row) gives the
// four formulas, with the roles of x and y swapped for a y-major line. The start moves to
// the first pixel beyond an edge, the end back to the last one before it. The divisions
// truncate toward zero like the C arithmetic they mirror.
struct Crossings {
    int64_t dx, dy, bias;
    bool xMajor;

    int64_t startMinorForX(int64_t m) const {
        return xMajor ? (2 * m * dy + bias + dx - 1) / (2 * dx)
                      : (2 * m * dy - bias - dy) / (2 * dx) + 1;
    }
    int64_t startMajorForY(int64_t n) const {
        return xMajor ? (2 * n * dx - bias - dx) / (2 * dy) + 1
                      : (2 * n * dx + bias + dy - 1) / (2 * dy);
    }
    int64_t endMinorForX(int64_t m) const {
        return xMajor ? (2 * m * dy - bias + dx) / (2 * dx)
                      : (2 * m * dy + bias - dy - 1) / (2 * dx) + 1;
    }
    int64_t endMajorForY(int64_t n) const {
        return xMajor ? (2 * n * dx + bias - dx - 1) / (2 * dy) + 1
                      : (2 * n * dx - bias + dy) / (2 * dy);
    }
};

}  // namespace

int octantOf(int64_t dx, int64_t dy) {
    if (dy > 0) {
        if (dx > 0) {
            return dx > dy ? 1 : 2;
        }
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0) {
        return -dx > -dy ? 5 : 6;
    }
    return dx > -dy ? 8 : 7;
}

ClipResult clipLine(LinePoint start, LinePoint end, const PixelBox& clip, const LineSlope& slope,
                    LinePoint& first, LinePoint& last) {
    const Crossings at{slope.dx, slope.dy, slope.bias, slope.xMajor()};
    const int64_t sign = slope.sameSigns() ? 1 : -1;
    first = start;
    last = end;
    unsigned startOut = outcode(start, clip);
    unsigned endOut = outcode(end, clip);
    bool clipped = false;
    while (true) {
        if (startOut == 0 && endOut == 0) {
            return clipped ? ClipResult::Clipped : ClipResult::Inside;
        }
        if ((startOut & endOut) != 0) {
            return ClipResult::Outside;
        }
        clipped = true;
        // Each move starts again from the original end point, one edge at a time.
        if (startOut & outLeft) {
            first = {clip.left, start.y + sign * at.startMinorForX(clip.left - start.x)};
        } else if (startOut & outRight) {
            first = {clip.right - 1, start.y - sign * at.startMinorForX(start.x - clip.right + 1)};
        } else if (startOut & outTop) {
            first = {start.x + sign * at.startMajorForY(clip.top - start.y), clip.top};
        } else if (startOut & outBottom) {
            first = {start.x - sign * at.startMajorForY(start.y - clip.bottom + 1),
                     clip.bottom - 1};
        } else if (endOut & outLeft) {
            last = {clip.left, end.y + sign * at.endMinorForX(clip.left - end.x)};
        } else if (endOut & outRight) {
            last = {clip.right - 1, end.y - sign * at.endMinorForX(end.x - clip.right + 1)};
        } else if (endOut & outTop) {
            last = {end.x + sign * at.endMajorForY(clip.top - end.y), clip.top};
        } else {
            last = {end.x - sign * at.endMajorForY(end.y - clip.bottom + 1), clip.bottom - 1};
        }
        startOut = outcode(first, clip);
        endOut = outcode(last, clip);
    }
}

}  // namespace zv
