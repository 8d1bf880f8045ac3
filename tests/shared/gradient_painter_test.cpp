#include "shared/gradient_painter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/errors.h"
#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

constexpr uint32_t grey = 0x808080;

// The surface's pixels row by row, 0x00RRGGBB.
std::vector<std::vector<uint32_t>> rows(const RasterSurface& s) {
    std::vector<std::vector<uint32_t>> out;
    for (int32_t y = 0; y < s.height(); ++y) {
        out.emplace_back(s.pixels() + y * s.width(), s.pixels() + (y + 1) * s.width());
    }
    return out;
}

RasterSurface painted(int32_t width, int32_t height, int32_t x, int32_t w, int32_t h, int32_t a,
                      int32_t b, int32_t kind, int16_t swap) {
    RasterSurface surface(width, height);
    surface.clear(swapRedBlue(grey));
    PaintGradient(surface, x, 0, w, h, a, b, kind, swap);
    return surface;
}

using Rows = std::vector<std::vector<uint32_t>>;

TEST(PaintGradient, VerticalBlendsRowByRow) {
    constexpr int32_t red = 0x0000FF, yellow = 0x00FFFF;
    EXPECT_EQ(rows(painted(2, 5, 0, 2, 5, red, yellow, 3, 0)), (Rows{{0xFF0000, 0xFF0000},
                                                                     {0xFF3F00, 0xFF3F00},
                                                                     {0xFF7F00, 0xFF7F00},
                                                                     {0xFFBF00, 0xFFBF00},
                                                                     {0xFFFF00, 0xFFFF00}}));
    // One row: the sum of the truncated halves.
    EXPECT_EQ(rows(painted(1, 1, 0, 1, 1, red, yellow, 3, 0)), (Rows{{0xFE7F00}}));
    // A falling component truncates toward zero, not downward.
    EXPECT_EQ(rows(painted(1, 5, 0, 1, 5, 0x0000FF, 0, 3, 0)),
              (Rows{{0xFF0000}, {0xC00000}, {0x800000}, {0x400000}, {0x000000}}));
    // Swapped: colourB on the top row.
    EXPECT_EQ(rows(painted(1, 2, 0, 1, 2, 0x00FF00, 0x0000FF, 3, -1)),
              (Rows{{0xFF0000}, {0x00FF00}}));
}

TEST(PaintGradient, OtherKinds) {
    EXPECT_EQ(rows(painted(2, 1, 0, 2, 1, 0x0000FF, 0xFF0000, 1, 0)), (Rows{{0xFF0000, 0x0000FF}}));
    // Kind 2: halves of 5 columns at 0 and 4 sharing column 4; column 9 untouched. The
    // falling half truncates toward zero too, so the halves are not mirror images.
    const Rows mirrored = rows(painted(10, 1, 0, 10, 1, 0, 0x0000FF, 2, 0));
    EXPECT_EQ(mirrored, (Rows{{0x000000, 0x3F0000, 0x7F0000, 0xBF0000, 0xFF0000, 0xC00000, 0x800000,
                               0x400000, 0x000000, grey}}));
    EXPECT_EQ(rows(painted(2, 2, 0, 2, 2, 0x0000FF, 0x00FF00, 7, 0)), (Rows{{0, 0}, {0, 0}}));
    const Rows untouched{{grey, grey}, {grey, grey}};
    EXPECT_EQ(rows(painted(2, 2, 0, 0, 2, 0x0000FF, 0x00FF00, 3, 0)), untouched);
    EXPECT_EQ(rows(painted(2, 2, 0, 2, 0, 0x0000FF, 0x00FF00, 3, 0)), untouched);
    EXPECT_EQ(rows(painted(2, 2, 0, 2, 2, 0x0000FF, 0x00FF00, 0, 0)), untouched);
    // Diagonals: from the top-left (falling) or bottom-left (rising) corner.
    EXPECT_EQ(rows(painted(2, 2, 0, 2, 2, 0, 0x0000FF, 5, 0)),
              (Rows{{0x000000, 0x7F0000}, {0x7F0000, 0xFF0000}}));
    EXPECT_EQ(rows(painted(2, 2, 0, 2, 2, 0, 0x0000FF, 6, 0)),
              (Rows{{0x7F0000, 0xFF0000}, {0x000000, 0x7F0000}}));
}

TEST(PaintGradient, SizesBeyondThirtyTwoBitsOverflow) {
    RasterSurface surface(2, 2);
    try {
        PaintGradient(surface, 0, 0, 70000, 70000, 0, 0xFF, 3, 0);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

}  // namespace
}  // namespace zv
