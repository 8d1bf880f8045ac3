#include "platform/raster/packed_source.h"

#include <algorithm>

namespace zv {

namespace {

// Columns packed at most: as many as a narrow copy is wide.
constexpr int64_t maxPackedWidth = 8;
// Pixels packed at most: eight columns of 32,768 rows, 1 MB.
constexpr int64_t maxPackedPixels = int64_t{1} << 18;

}  // namespace

void PackedSource::reserve() {
    pixels_.reserve(static_cast<size_t>(maxPackedPixels));
}

void PackedSource::pack(std::vector<NarrowCopy>& copies, const uint32_t* from,
                        ptrdiff_t fromStride) {
    int64_t left = copies.front().fromLeft;
    int64_t right = left;
    int64_t top = copies.front().fromTop;
    int64_t bottom = top;
    const int64_t shift = copies.front().fromTop - copies.front().top;
    bool shiftsDiffer = false;
    for (const NarrowCopy& c : copies) {
        shiftsDiffer |= c.fromTop - c.top != shift;
        left = std::min(left, c.fromLeft);
        right = std::max(right, c.fromLeft + c.width);
        top = std::min(top, c.fromTop);
        bottom = std::max(bottom, c.fromTop + (c.bottom - c.top));
    }
    const int64_t width = right - left;
    const int64_t rows = bottom - top;
    // Copies that all read the rows they write, or rows a fixed step away, find a band's
    // source rows in the cache already.
    if (!shiftsDiffer || width > maxPackedWidth || rows * width > maxPackedPixels) {
        return;
    }
    pixels_.resize(static_cast<size_t>(rows * width));
    const uint32_t* row = from + top * fromStride + left;
    uint32_t* to = pixels_.data();
    for (int64_t r = 0; r < rows; ++r, row += fromStride) {
        for (int64_t c = 0; c < width; ++c) {
            *to++ = row[c];
        }
    }
    for (NarrowCopy& c : copies) {
        c.from = pixels_.data() + (c.fromTop - top) * width + (c.fromLeft - left);
        c.fromStride = width;
    }
}

}  // namespace zv
