// Rectangle fills: the raster against GDI.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_canvas.h"

namespace zv {
namespace {

// Checks rectangle fills by building lists of rectangles and giving them to a script that
// expectSameAsGdi runs on both implementations. A rectangle gets its own patterned surface,
// labelled with its coordinates, so one bad fill cannot hide another. The return values of
// FillRect and DeleteObject are compared as well as the pixels.
void expectFillsMatch(const std::vector<Rect>& rects, Colour colour) {
    expectSameAsGdi([&](Canvas& canvas) {
        for (const Rect& r : rects) {
            DeviceContext& s =
                canvas.surface(37, 23, 6,
                               std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                   std::to_string(r.right) + "," + std::to_string(r.bottom));
            const GdiObject brush = s.CreateSolidBrush(colour);
            canvas.record(s.FillRect(r, brush));
            canvas.record(s.DeleteObject(brush));
        }
    });
}

TEST(FillReference, NormalAndInvertedRectanglesAtEveryEdge) {
    std::vector<Rect> rects;
    for (int32_t a : {-30, -1, 0, 1, 10, 22, 23, 36, 37, 50}) {
        for (int32_t b : {-2, 0, 3, 12, 23, 37, 40}) {
            rects.push_back({a, 5, b, 9});   // left and right either way round
            rects.push_back({6, a, 11, b});  // top and bottom either way round
            rects.push_back({a, a, b, b});
        }
    }
    // The two-row caps the bar engines hand over bottom-above-top.
    for (int32_t h : {0, 1, 5, 20, 21, 22, 24}) {
        // Bottom is two less than top: h = 0 gives top 23 and bottom 21, while h = 24 gives -1 and
        // -3, wholly above the surface.
        rects.push_back({8, 23 - h, 14, 23 - h - 2});
    }
    expectFillsMatch(rects, 0x00C8C8C8);
}

TEST(FillReference, RandomRectangles) {
    std::mt19937 random(99);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    std::vector<Rect> rects;
    for (int i = 0; i < 400; ++i) {
        // Sides are picked independently, so many rectangles come out inverted or partly outside.
        rects.push_back({pick(-20, 50), pick(-20, 40), pick(-20, 50), pick(-20, 40)});
    }
    expectFillsMatch(rects, 0x00402010);
}

}  // namespace
}  // namespace zv
