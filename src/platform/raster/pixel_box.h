#pragma once

#include <algorithm>
#include <cstdint>

namespace zv {

// A half-open rectangle of pixels. The edges are 64-bit so that a 32-bit position plus a
// 32-bit extent never overflows.
struct PixelBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
};

// The pixels GDI covers for an origin and a signed extent. A negative extent reaches back
// from the origin and includes the origin's own pixel: x = 4, cx = -2 covers columns 3 and
// 4, not 2 and 3.
inline PixelBox boxOfExtent(int64_t x, int64_t y, int64_t cx, int64_t cy) {
    PixelBox box{x, y, x + cx, y + cy};
    if (box.left > box.right) {
        box = {box.right + 1, box.top, box.left + 1, box.bottom};
    }
    if (box.top > box.bottom) {
        box = {box.left, box.bottom + 1, box.right, box.top + 1};
    }
    return box;
}

// The overlap of two boxes; empty() when they do not meet.
inline PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The box moved by (dx, dy).
inline PixelBox offset(const PixelBox& b, int64_t dx, int64_t dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

}  // namespace zv
