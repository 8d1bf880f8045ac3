/*
 * Picks a whole enlargement factor for the classes with a fixed block, and enlarges a picture by
 * repeating its pixels.
 */
#include "host/pixel_scale.h"

#include <algorithm>
#include <array>

namespace zv::host {

int32_t autoPixelScale(std::string_view progId, int32_t width, int32_t height) {
    constexpr std::array<std::string_view, 3> fixedBlock{"Bars.PlainBars", "Bars.Peaks",
                                                         "Bars.Fire"};
    if (std::find(fixedBlock.begin(), fixedBlock.end(), progId) == fixedBlock.end()) {
        return 1;
    }
    constexpr int32_t blockWidth = 255;
    constexpr int32_t blockHeight = 240;
    // A 1280 x 720 window gives min(5, 3) = 3. One smaller than the block gives 0, which is raised
    // to 1 because enlarge() divides by the scale.
    return std::max(1, std::min(width / blockWidth, height / blockHeight));
}

void enlarge(const uint32_t* pixels, int32_t width, int32_t height, int32_t scale, uint32_t* out,
             int32_t outWidth, int32_t outHeight) {
    for (int32_t y = 0; y < outHeight; ++y) {
        uint32_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(outWidth);
        // At scale 3, output rows 0 to 2 come from source row 0. With 722 rows and a source of
        // 240, rows 720 and 721 fall past the end and are black.
        const int32_t from = y / scale;
        if (from >= height) {
            std::fill_n(row, outWidth, 0u);
            continue;
        }
        const uint32_t* source = pixels + static_cast<size_t>(from) * static_cast<size_t>(width);
        for (int32_t x = 0; x < outWidth; ++x) {
            const int32_t column = x / scale;
            row[x] = column < width ? source[column] : 0u;
        }
    }
}

}  // namespace zv::host
