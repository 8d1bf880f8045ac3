#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

// Rows written out together: the cache lines of a band on both surfaces stay in the first
// level cache while the columns cross it.
constexpr int64_t bandRows = 32;

// One unscaled copy a surface has put off: rows [top, bottom) of the `width` columns from
// `left` on, taken from the source's column `fromLeft` and row `fromTop` on, at `from`, its
// rows `fromStride` pixels apart.
struct NarrowCopy {
    int64_t top = 0;
    int64_t bottom = 0;
    int64_t left = 0;
    int64_t width = 0;
    int64_t fromLeft = 0;
    int64_t fromTop = 0;
    ptrdiff_t fromStride = 0;
    uint32_t* to = nullptr;  // the box's top left pixel
    const uint32_t* from = nullptr;
};

}  // namespace zv
