// One-pixel lines: the raster against GDI, pixel for pixel.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_canvas.h"

namespace zv {
namespace {

// Compares one-pixel pen lines by giving lists of end points to a script that runs once per
// implementation. The lists cover regular slopes, random ends and coordinates near the int32
// limits. A last test bypasses the list and draws a polyline on one surface, to check the current
// position carried between calls.
struct Line {
    int32_t x0, y0, x1, y1;
};

// Each line on its own patterned 37x23 surface, with a pen colour of its own.
void expectLinesMatch(const std::vector<Line>& lines) {
    expectSameAsGdi([&](Canvas& canvas) {
        // Set inside the script, so that both runs go through the same sequence of pen colours.
        uint32_t colour = 0x102030;
        for (const Line& l : lines) {
            DeviceContext& s =
                canvas.surface(37, 23, 2,
                               std::to_string(l.x0) + "," + std::to_string(l.y0) + " -> " +
                                   std::to_string(l.x1) + "," + std::to_string(l.y1));
            colour = (colour * 1103515245u + 12345u) & 0x00FFFFFFu;
            const GdiObject pen = s.CreatePen(PS_SOLID, 1, colour);
            const GdiObject previous = s.SelectObject(pen);
            s.MoveToEx(l.x0, l.y0);
            canvas.record(s.LineTo(l.x1, l.y1));
            // Puts the old pen back first, so that the pen being deleted is no longer selected.
            s.SelectObject(previous);
            s.DeleteObject(pen);
        }
    });
}

TEST(LineReference, EverySlopeOfEveryOctantFromTheCentre) {
    // Every end point on the rings around (18, 11) gives every slope the rings allow, in
    // all eight octants and on their boundaries; the outer rings leave the surface.
    std::vector<Line> lines;
    for (int32_t r : {1, 2, 3, 5, 8, 11, 17, 30}) {
        // Stopping short of t = r keeps corners from being drawn twice, as the next side starts
        // there. A ring has 8r ends: r = 1 gives the eight neighbours of the centre.
        for (int32_t t = -r; t < r; ++t) {
            lines.push_back({18, 11, 18 + t, 11 - r});
            lines.push_back({18, 11, 18 + r, 11 + t});
            lines.push_back({18, 11, 18 - t, 11 + r});
            lines.push_back({18, 11, 18 - r, 11 - t});
        }
    }
    expectLinesMatch(lines);
}

TEST(LineReference, RandomLinesWithEndsOnAndOffTheSurface) {
    std::mt19937 random(1234567);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    std::vector<Line> lines;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back({pick(-60, 100), pick(-50, 75), pick(-60, 100), pick(-50, 75)});
    }
    // Starts far away with ends near the surface, where a small error in slope would move the
    // visible pixels.
    for (int i = 0; i < 300; ++i) {
        lines.push_back({pick(-40000, 40000), pick(-40000, 40000), pick(-20, 60), pick(-20, 45)});
    }
    expectLinesMatch(lines);
}

TEST(LineReference, FarEndsAreScaledDownBeforeStepping) {
    // The differences can overflow int32 too: the fourth line spans 0xFFFFFFFE in x.
    expectLinesMatch({{-0x10000000, 5, 30, 10},
                      {3, 0x10000000, 20, 4},
                      {0x7FFFFFFF, 0x7FFFFFF0, 7, 9},
                      {-0x7FFFFFFF, 12, 0x7FFFFFFF, 11},
                      {10, -0x7FFFFFFF, 10, 0x7FFFFFFF},
                      {160, 90, 0x10000000, 0x10000000}});
}

TEST(LineReference, ChainedLinesStartWhereTheLastOneEnded) {
    expectSameAsGdi([](Canvas& canvas) {
        DeviceContext& s = canvas.surface(37, 23, 0, "polyline");
        const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0x00FF8000);
        const GdiObject previous = s.SelectObject(pen);
        s.MoveToEx(0, 22);
        for (int32_t x = 0; x <= 40; x += 2) {
            // The heights cycle through 1, 7, 13 and 19. There is no MoveToEx in the loop, so a
            // wrong position after one line shifts the next.
            s.LineTo(x, 11 + (x % 8) * 3 - 10);
        }
        s.SelectObject(previous);
        s.DeleteObject(pen);
    });
}

}  // namespace
}  // namespace zv
