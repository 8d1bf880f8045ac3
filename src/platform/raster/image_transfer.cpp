#include "platform/raster/image_transfer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/raster/line_clip.h"
#include "platform/raster/raster_surface.h"

namespace zv {

namespace {

// Stretches beyond this extent are not drawn: it keeps every product of a position and an
// extent within 64 bits, and no picture on a screen comes near it.
constexpr int64_t maxStretchExtent = int64_t{1} << 24;

PixelBox ordered(PixelBox b) {
    if (b.left > b.right) {
        std::swap(b.left, b.right);
    }
    if (b.top > b.bottom) {
        std::swap(b.top, b.bottom);
    }
    return b;
}

// v * to / from, truncated as C divides; an axis the copy does not scale needs no division.
int64_t scaled(int64_t v, int64_t to, int64_t from) {
    return to == from ? v : v * to / from;
}

// Whether the side's whole box is visible and its extents are positive. A stretch between
// two such sides keeps both boxes: each maps exactly onto the whole of the other, so the
// margin the mapping adds is clipped off again.
bool wholeAndUpright(const TransferSide& side) {
    return side.width > 0 && side.height > 0 && side.visible.left == side.x &&
           side.visible.top == side.y && side.visible.right == side.x + side.width &&
           side.visible.bottom == side.y + side.height;
}

PixelBox grownByOne(const PixelBox& b) {
    return {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
}

// How one axis of a stretch walks: GDI treats the source as x and the destination as y of
// a digital line and steps it like one, with an extra bias so that each decision is taken
// at the centre of the next pixel rather than at its edge.
struct AxisWalk {
    int64_t dstStart = 0;
    int64_t srcStart = 0;
    int64_t dstEnd = 0;  // one step past the last destination pixel
    int64_t dstStep = 1;
    int64_t srcStep = 1;
    int64_t error = 0;
    int64_t errorIfAdvanced = 0;
    int64_t errorIfKept = 0;
    int64_t length = 0;  // steps along the longer side
    bool grows = false;  // the destination is at least as long as the source
};

// An axis the copy does not scale maps pixel to pixel, a line at 45 degrees: its clipped
// walk covers where the two visible spans overlap and advances at every step, its error
// staying at dx. The far end of the line lies past the visible destination, so a walk with
// no pixel in the overlap is one the clipper finds outside.
std::optional<AxisWalk> walkUnscaledAxis(int64_t dstStart, int64_t length, int64_t dstVisStart,
                                         int64_t dstVisEnd, int64_t srcStart, int64_t srcVisStart,
                                         int64_t srcVisEnd) {
    const int64_t shift = dstStart - srcStart;
    const int64_t first = std::max({dstStart, dstVisStart, srcVisStart + shift});
    const int64_t end = std::min({dstStart + length, dstVisEnd, srcVisEnd + shift});
    if (first >= end) {
        return std::nullopt;
    }
    AxisWalk walk;
    walk.dstStart = first;
    walk.srcStart = first - shift;
    walk.dstEnd = end;
    walk.error = length;
    walk.errorIfAdvanced = 0;
    walk.errorIfKept = 2 * length;
    walk.length = end - first;
    walk.grows = true;
    return walk;
}

std::optional<AxisWalk> walkAxis(int64_t dstStart, int64_t dstLength, int64_t dstVisStart,
                                 int64_t dstVisEnd, int64_t srcStart, int64_t srcLength,
                                 int64_t srcVisStart, int64_t srcVisEnd) {
    if (dstLength == srcLength && dstLength > 0) {
        return walkUnscaledAxis(dstStart, dstLength, dstVisStart, dstVisEnd, srcStart, srcVisStart,
                                srcVisEnd);
    }
    AxisWalk walk;
    LineSlope slope;
    slope.dx = std::llabs(srcLength);
    slope.dy = std::llabs(dstLength);
    walk.grows = slope.dx <= slope.dy;
    slope.octant = walk.grows ? 2 : 1;
    if (srcLength < 0) {
        slope.octant = 5 - slope.octant;
        walk.srcStep = -1;
    }
    if (dstLength < 0) {
        slope.octant = 9 - slope.octant;
        walk.dstStep = -1;
    }
    slope.bias = walk.grows ? slope.dx - slope.dy : slope.dy - slope.dx;

    const LinePoint start{srcStart, dstStart};
    const LinePoint end{srcStart + srcLength, dstStart + dstLength};
    LinePoint first = start;
    LinePoint last = end;
    // One source pixel spread over a destination that no edge clips is walked whole: every
    // step before the far end stays on that pixel, so the clipper would only take off the
    // end, which is not copied anyway.
    const bool whole = srcLength == 1 && dstLength > 0 && dstVisStart <= dstStart &&
                       dstVisEnd == dstStart + dstLength && srcVisStart <= srcStart &&
                       srcStart < srcVisEnd;
    if (!whole && clipLine(start, end, {srcVisStart, dstVisStart, srcVisEnd, dstVisEnd}, slope,
                           first, last) == ClipResult::Outside) {
        return std::nullopt;
    }
    const int64_t m = std::llabs(first.x - start.x);
    const int64_t n = std::llabs(first.y - start.y);
    const int64_t dx = slope.dx;
    const int64_t dy = slope.dy;
    if (walk.grows) {
        walk.error = 3 * dx - 2 * dy + 2 * n * dx - 2 * m * dy;
        walk.errorIfAdvanced = 2 * dx - 2 * dy;
        walk.errorIfKept = 2 * dx;
        walk.length = std::llabs(last.y - first.y);
    } else {
        walk.error = 3 * dy - 2 * dx + 2 * m * dy - 2 * n * dx;
        walk.errorIfAdvanced = 2 * dy - 2 * dx;
        walk.errorIfKept = 2 * dy;
        walk.length = std::llabs(last.x - first.x);
    }
    // The clipper counts both ends; the far end of the whole line is not copied, but the
    // last pixel before a clipped edge is.
    if (last != end) {
        last.x += walk.srcStep;
        last.y += walk.dstStep;
        ++walk.length;
    }
    walk.dstStart = first.y;
    walk.srcStart = first.x;
    walk.dstEnd = last.y;
    return walk;
}

// Whether any source row lies in the target's own pixels: a copy within one surface, or a
// bitmap whose bits are the surface's.
bool sharesPixels(const RasterSurface& target, const PixelSource& source) {
    const auto begin = reinterpret_cast<uintptr_t>(target.pixels());
    const auto end = begin + static_cast<uintptr_t>(target.width()) *
                                 static_cast<uintptr_t>(target.height()) * sizeof(uint32_t);
    const auto first = reinterpret_cast<uintptr_t>(source.row(0));
    const auto last = reinterpret_cast<uintptr_t>(source.row(source.height - 1));
    const uintptr_t low = std::min(first, last);
    const uintptr_t high =
        std::max(first, last) + static_cast<uintptr_t>(source.width) * sizeof(uint32_t);
    return low < end && begin < high;
}

// One destination row of a stretch: `andScans` merges the pixels that fall together with
// AND (BLACKONWHITE) instead of letting one of them win, and `keep` ANDs into what the row
// already holds, for rows of a vertical shrink after the first.
void walkRow(uint32_t* dstRow, int64_t dstX, const uint32_t* srcRow, int64_t srcX,
             const AxisWalk& h, bool andScans, bool keep) {
    int64_t error = h.error;
    if (h.grows) {
        const bool merge = andScans && keep;
        for (int64_t i = 0; i < h.length; ++i) {
            dstRow[dstX] = merge ? dstRow[dstX] & srcRow[srcX] : srcRow[srcX];
            dstX += h.dstStep;
            if (error > 0) {
                srcX += h.srcStep;
                error += h.errorIfAdvanced;
            } else {
                error += h.errorIfKept;
            }
        }
        return;
    }
    bool newPixel = true;
    for (int64_t i = 0; i < h.length; ++i) {
        if (!andScans) {
            dstRow[dstX] = srcRow[srcX];
        } else {
            if (newPixel && !keep) {
                dstRow[dstX] = ~0u;
            }
            dstRow[dstX] &= srcRow[srcX];
        }
        newPixel = false;
        srcX += h.srcStep;
        if (error > 0) {
            dstX += h.dstStep;
            newPixel = true;
            error += h.errorIfAdvanced;
        } else {
            error += h.errorIfKept;
        }
    }
}

// The stretch is built in a buffer the size of the destination box and then copied, so a
// source that is the destination itself is read unchanged.
bool stretchImage(RasterSurface& target, const TransferSide& dst, const PixelSource& source,
                  const TransferSide& src) {
    const auto v = walkAxis(dst.y, dst.height, dst.visible.top, dst.visible.bottom, src.y,
                            src.height, src.visible.top, src.visible.bottom);
    if (!v) {
        return false;
    }
    const auto h = walkAxis(dst.x, dst.width, dst.visible.left, dst.visible.right, src.x, src.width,
                            src.visible.left, src.visible.right);
    if (!h) {
        return false;
    }
    const PixelBox box = intersect(
        dst.visible,
        boxOfExtent(h->dstStart, v->dstStart, h->dstEnd - h->dstStart, v->dstEnd - v->dstStart));
    if (box.empty()) {
        return true;
    }
    const int64_t w = box.width();
    // A copy that only stretches rows apart, from another surface, copies each source row
    // whole onto the rows it spreads to: every pixel of the box is written once, so there
    // is nothing for a buffer to keep apart.
    const bool columnsOneToOne =
        h->grows && h->errorIfAdvanced == 0 && h->error > 0 && h->srcStep == 1 && h->dstStep == 1;
    if (v->grows && columnsOneToOne && !sharesPixels(target, source)) {
        uint32_t* const out = target.pixels() + h->dstStart;
        const int64_t stride = target.width();
        int64_t y = v->dstStart;
        int64_t srcY = v->srcStart;
        int64_t error = v->error;
        for (int64_t i = 0; i < v->length; ++i) {
            std::memcpy(out + y * stride, source.row(srcY) + h->srcStart,
                        static_cast<size_t>(h->length) * 4);
            if (error > 0) {
                srcY += v->srcStep;
                error += v->errorIfAdvanced;
            } else {
                error += v->errorIfKept;
            }
            y += v->dstStep;
        }
        return true;
    }
    std::vector<uint32_t>& built = target.stretchBuffer();
    built.assign(static_cast<size_t>(w * box.height()), 0);
    auto rowOf = [&](int64_t y) {
        assert(y >= 0 && y < box.height());
        return built.data() + y * w;
    };
    const int64_t x0 = h->dstStart - box.left;
    int64_t y = v->dstStart - box.top;
    int64_t srcY = v->srcStart;
    int64_t error = v->error;
    if (v->grows) {
        // Both axes growing copy pixels as they are; with a horizontal shrink BLACKONWHITE
        // still merges within the row.
        const bool andScans = !h->grows;
        bool needRow = true;
        for (int64_t i = 0; i < v->length; ++i) {
            if (needRow) {
                walkRow(rowOf(y), x0, source.row(srcY), h->srcStart, *h, andScans, false);
                needRow = false;
            } else {
                std::memcpy(rowOf(y), rowOf(y - v->dstStep), static_cast<size_t>(w) * 4);
            }
            if (error > 0) {
                srcY += v->srcStep;
                needRow = true;
                error += v->errorIfAdvanced;
            } else {
                error += v->errorIfKept;
            }
            y += v->dstStep;
        }
    } else {
        bool firstOfRow = true;
        for (int64_t i = 0; i < v->length; ++i) {
            walkRow(rowOf(y), x0, source.row(srcY), h->srcStart, *h, true, !firstOfRow);
            firstOfRow = false;
            if (error > 0) {
                y += v->dstStep;
                firstOfRow = true;
                error += v->errorIfAdvanced;
            } else {
                error += v->errorIfKept;
            }
            srcY += v->srcStep;
        }
    }
    const PixelSource stretched{built.data(), static_cast<ptrdiff_t>(w), w, box.height()};
    TransferSide from{0, 0, w, box.height(), stretched.bounds()};
    TransferSide to{box.left, box.top, w, box.height(), box};
    return putImage(target, to, stretched, from);
}

// Copies w columns of h rows between buffers that do not overlap, with plain stores. As
// the rows may go in any order, successive copies take turns walking them down and up: a
// column then starts on the rows the last one left in the cache, whose lines the columns
// beside it share. A single column, the most common, has a loop of its own.
void copyNarrow(uint32_t* to, ptrdiff_t toStride, const uint32_t* from, ptrdiff_t fromStride,
                int64_t w, int64_t h, bool upward) {
    // Upward is downward from the last row with the strides negated.
    if (upward) {
        to += (h - 1) * toStride;
        from += (h - 1) * fromStride;
        toStride = -toStride;
        fromStride = -fromStride;
    }
    if (w == 1) {
        for (int64_t r = 0; r < h; ++r) {
            to[r * toStride] = from[r * fromStride];
        }
        return;
    }
    for (int64_t r = 0; r < h; ++r) {
        for (int64_t c = 0; c < w; ++c) {
            to[r * toStride + c] = from[r * fromStride + c];
        }
    }
}

// An unscaled copy of `box` on the target from the source pixel (sx, sy) on.
void copyBox(RasterSurface& target, const PixelBox& box, const PixelSource& source, int64_t sx,
             int64_t sy) {
    // The source box may be a pixel short of the destination's after GDI trims a source
    // that it stretches onto a single column or row; only pixels that exist are copied.
    const int64_t w = std::min(box.width(), source.width - sx);
    const int64_t h = std::min(box.height(), source.height - sy);
    if (w <= 0 || h <= 0) {
        return;
    }
    uint32_t* const out = target.pixels();
    const int64_t outStride = target.width();
    uint32_t* const first = out + box.top * outStride + box.left;
    const uint32_t* const from = source.row(sy) + sx;
    // Narrow copies from another surface's pixels (columns, bars, marks) are stores, as a
    // call per row costs more; pixels that may overlap go through memmove.
    if (w <= 8 && !sharesPixels(target, source)) {
        copyNarrow(first, outStride, from, source.stride, w, h, target.nextNarrowCopyRunsUpward());
        return;
    }
    const auto copyRow = [&](int64_t r) {
        std::memmove(first + r * outStride, from + r * source.stride, static_cast<size_t>(w) * 4);
    };
    // Within one surface a copy downward runs from the bottom row up, so that no row is
    // overwritten before it is read.
    if (source.top == out && box.top > sy) {
        for (int64_t r = h - 1; r >= 0; --r) {
            copyRow(r);
        }
    } else {
        for (int64_t r = 0; r < h; ++r) {
            copyRow(r);
        }
    }
}

}  // namespace

bool spreadRowOverWholeBox(RasterSurface& target, int64_t x, int64_t y, int64_t width,
                           int64_t height, const RasterSurface& from, int64_t srcX, int64_t srcY) {
    if (&from == &target || height < 2 || height > maxStretchExtent || width > maxStretchExtent ||
        x < 0 || y < 0 || x + width > target.width() || y + height > target.height() || srcX < 0 ||
        srcY < 0 || srcX + width > from.width() || srcY >= from.height()) {
        return false;
    }
    const int64_t stride = target.width();
    uint32_t* out = target.pixels() + y * stride + x;
    const uint32_t* const row = from.pixels() + srcY * from.width() + srcX;
    for (int64_t r = 0; r < height; ++r, out += stride) {
        std::memcpy(out, row, static_cast<size_t>(width) * 4);
    }
    return true;
}

bool intersectVisible(TransferSide& dst, TransferSide& src) {
    if (src.width == dst.width && src.height == dst.height) {
        const PixelBox both =
            intersect(offset(src.visible, dst.x - src.x, dst.y - src.y), dst.visible);
        if (both.empty()) {
            return false;
        }
        dst.visible = both;
        src.visible = offset(both, src.x - dst.x, src.y - dst.y);
        return true;
    }
    for (int64_t e : {dst.width, dst.height, src.width, src.height}) {
        if (std::llabs(e) > maxStretchExtent) {
            return false;
        }
    }
    if (wholeAndUpright(dst) && wholeAndUpright(src)) {
        return true;
    }
    // The source box in destination coordinates.
    PixelBox r =
        offset(src.visible, -src.x - (src.width < 0 ? 1 : 0), -src.y - (src.height < 0 ? 1 : 0));
    r = ordered({scaled(r.left, dst.width, src.width), scaled(r.top, dst.height, src.height),
                 scaled(r.right, dst.width, src.width), scaled(r.bottom, dst.height, src.height)});
    // A mirrored copy whose source does not fit on its surface is not mirrored on the
    // destination side: GDI moves the destination origin instead.
    if (src.width < 0 && dst.width > 0 &&
        (src.x + src.width + 1 < src.visible.left || src.x > src.visible.right)) {
        dst.x += (dst.width - r.right) - r.left;
    } else if (src.width > 0 && dst.width < 0 &&
               (src.x < src.visible.left || src.x + src.width > src.visible.right)) {
        dst.x -= r.right - (dst.width - r.left);
    }
    if (src.height < 0 && dst.height > 0 &&
        (src.y + src.height + 1 < src.visible.top || src.y > src.visible.bottom)) {
        dst.y += (dst.height - r.bottom) - r.top;
    } else if (src.height > 0 && dst.height < 0 &&
               (src.y < src.visible.top || src.y + src.height > src.visible.bottom)) {
        dst.y -= r.bottom - (dst.height - r.top);
    }
    dst.visible = intersect(grownByOne(offset(r, dst.x, dst.y)), dst.visible);
    if (dst.visible.empty()) {
        return false;
    }
    // And the destination box back in source coordinates.
    r = offset(dst.visible, -dst.x - (dst.width < 0 ? 1 : 0), -dst.y - (dst.height < 0 ? 1 : 0));
    r = ordered({src.x + scaled(r.left, src.width, dst.width),
                 src.y + scaled(r.top, src.height, dst.height),
                 src.x + scaled(r.right, src.width, dst.width),
                 src.y + scaled(r.bottom, src.height, dst.height)});
    src.visible = intersect(grownByOne(r), src.visible);
    return !src.visible.empty();
}

bool putImage(RasterSurface& target, const TransferSide& dst, const PixelSource& source,
              const TransferSide& src) {
    if (dst.width == src.width && dst.height == src.height) {
        copyBox(target, dst.visible, source, src.visible.left, src.visible.top);
        return true;
    }
    return stretchImage(target, dst, source, src);
}

}  // namespace zv
