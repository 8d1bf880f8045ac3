/*
 * Builds the picture a test expects by filling rectangles over a background, then holds it against
 * the pixels a surface has. Later fills overwrite earlier ones, so a test has to lay them down in
 * an order that leaves the right colour on top.
 */
#pragma once

// Expected images for the engines' tests, compared whole against a surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "platform/raster/raster_surface.h"

namespace zv {

struct Image {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    Image(int32_t w, int32_t h, uint32_t background)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, background) {}

    // Paints columns [x0, x1) of rows [y0, y1), clipped to the image.
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel) {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int32_t x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                pixels[static_cast<size_t>(y) * width + x] = pixel;
            }
        }
    }
};

inline void expectImage(const RasterSurface& actual, const Image& expected) {
    // A failed ASSERT returns from this helper alone, and the calling test goes on. The return
    // matters: the copy below takes its length from the expected image and would read past the
    // pixels of a smaller surface.
    ASSERT_EQ(actual.width(), expected.width);
    ASSERT_EQ(actual.height(), expected.height);
    const std::vector<uint32_t> got(actual.pixels(), actual.pixels() + expected.pixels.size());
    if (got == expected.pixels) {
        return;
    }
    std::ostringstream rows;
    int shown = 0;
    // Four differing rows at most are reported, each with its first wrong pixel, which keeps the
    // message short.
    for (int32_t y = 0; y < expected.height && shown < 4; ++y) {
        const auto row = [&](const std::vector<uint32_t>& p) {
            return std::vector<uint32_t>(p.begin() + y * expected.width,
                                         p.begin() + (y + 1) * expected.width);
        };
        if (row(got) != row(expected.pixels)) {
            rows << "row " << y << " differs first at x=";
            for (int32_t x = 0; x < expected.width; ++x) {
                if (row(got)[x] != row(expected.pixels)[x]) {
                    rows << x << std::hex << " (got " << row(got)[x] << ", expected "
                         << row(expected.pixels)[x] << std::dec << ")\n";
                    break;
                }
            }
            ++shown;
        }
    }
    ADD_FAILURE() << "images differ:\n" << rows.str();
}

}  // namespace zv
