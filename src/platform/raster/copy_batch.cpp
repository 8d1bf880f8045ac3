#include "platform/raster/copy_batch.h"

#include <algorithm>

#include "platform/raster/raster_surface.h"

namespace zv {

namespace {

// Bands of about half a megabyte, which a core's second-level cache holds.
constexpr int64_t bandBytes = int64_t{1} << 19;

}  // namespace

void CopyBatch::add(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t srcX, int32_t srcY) {
    copies_.push_back({x, y, cx, cy, srcX, srcY});
}

// An unscaled copy paints the part of its area that lies on the target and whose source lies
// on the source surface, each pixel from the source pixel as far off as the two origins are.
void CopyBatch::place(const RasterSurface& target, const RasterSurface& source) {
    const PixelBox targetBounds{0, 0, target.width(), target.height()};
    const PixelBox sourceBounds{0, 0, source.width(), source.height()};
    placed_.clear();
    // Room for every copy, so that frames of as many copies need no more.
    placed_.reserve(copies_.size());
    for (const Copy& c : copies_) {
        const PixelBox to = intersect(boxOfExtent(c.x, c.y, c.cx, c.cy), targetBounds);
        const PixelBox from = intersect(boxOfExtent(c.srcX, c.srcY, c.cx, c.cy), sourceBounds);
        const int64_t dx = int64_t{c.srcX} - c.x;
        const int64_t dy = int64_t{c.srcY} - c.y;
        const PixelBox box =
            intersect({from.left - dx, from.top - dy, from.right - dx, from.bottom - dy}, to);
        if (!to.empty() && !from.empty() && !box.empty()) {
            placed_.push_back({box, dx, dy});
        }
    }
}

// Copies down neighbouring columns read the same few source columns over and over, rows
// apart; packed together, the pixels they read stay in the cache. All rows are packed, so
// that frames reading the same columns need the same room whatever rows they read.
void CopyBatch::pack(const RasterSurface& source) {
    reads_ = {};
    for (const Placed& p : placed_) {
        const int64_t left = p.box.left + p.dx;
        const int64_t right = p.box.right + p.dx;
        reads_ = reads_.empty() ? PixelBox{left, 0, right, source.height()}
                                : PixelBox{std::min(reads_.left, left), 0,
                                           std::max(reads_.right, right), source.height()};
    }
    packed_.resize(reads_.empty() ? 0 : static_cast<size_t>(reads_.width() * reads_.height()));
    uint32_t* to = packed_.data();
    for (int64_t y = 0; y < reads_.bottom; ++y) {
        const uint32_t* const row = source.pixels() + y * source.width();
        to = std::copy(row + reads_.left, row + reads_.right, to);
    }
}

void CopyBatch::paint(RasterSurface& target, const RasterSurface& source) {
    place(target, source);
    pack(source);
    uint32_t* const out = target.pixels();
    const uint32_t* const packed = packed_.data();
    const int64_t outStride = target.width();
    const int64_t packedStride = reads_.width();
    const int64_t bandRows =
        std::max<int64_t>(1, bandBytes / (4 * std::max<int64_t>(outStride, 1)));
    for (int64_t band = 0; band < target.height(); band += bandRows) {
        const int64_t bandEnd = band + bandRows;
        // Later copies paint over earlier ones, as their calls would.
        for (const Placed& p : placed_) {
            const int64_t top = std::max(p.box.top, band);
            const int64_t bottom = std::min(p.box.bottom, bandEnd);
            if (top >= bottom) {
                continue;
            }
            const int64_t width = p.box.width();
            // Where the copy's first pixel of the row lies, on the target and packed.
            int64_t to = top * outStride + p.box.left;
            int64_t from = (top + p.dy) * packedStride + p.box.left + p.dx - reads_.left;
            for (int64_t y = top; y < bottom; ++y, to += outStride, from += packedStride) {
                for (int64_t x = 0; x < width; ++x) {
                    out[to + x] = packed[from + x];
                }
            }
        }
    }
}

}  // namespace zv
