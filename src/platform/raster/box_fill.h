#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/raster/pixel_box.h"

namespace zv {

// Fills `count` pixels from `p`: a memset where the four bytes of the pixel agree (black and
// white, the clears), a plain fill otherwise.
inline void fillPixels(uint32_t* p, size_t count, uint32_t pixel) {
    if (pixel == (pixel & 0xFFu) * 0x01010101u) {
        std::memset(p, static_cast<int>(pixel & 0xFFu), count * sizeof(uint32_t));
    } else {
        std::fill_n(p, count, pixel);
    }
}

// Fills `box` of the pixels at `pixels`, whose rows lie `stride` pixels apart.
inline void fillBoxOf(uint32_t* pixels, ptrdiff_t stride, const PixelBox& box, uint32_t pixel) {
    if (box.empty()) {
        return;
    }
    uint32_t* const first = pixels + box.top * stride + box.left;
    const auto width = static_cast<size_t>(box.width());
    // Whole rows lie one after the other: one fill covers them all.
    if (box.width() == stride) {
        fillPixels(first, width * static_cast<size_t>(box.height()), pixel);
        return;
    }
    if (width == 1) {
        for (int64_t y = 0; y < box.height(); ++y) {
            first[y * stride] = pixel;
        }
        return;
    }
    for (int64_t y = 0; y < box.height(); ++y) {
        fillPixels(first + y * stride, width, pixel);
    }
}

}  // namespace zv
