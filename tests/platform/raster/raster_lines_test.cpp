#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/raster/raster_surface.h"
#include "support/simd_levels.h"
#include "surface_art.h"

namespace zv {
namespace {

const std::map<uint32_t, char> legend = {{0x000000, '.'}, {0x0000FF, '#'}};

Art line(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    RasterSurface s(w, h);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0xFF0000);
    const GdiObject previous = s.SelectObject(pen);
    s.MoveToEx(x0, y0);
    EXPECT_TRUE(s.LineTo(x1, y1));
    s.SelectObject(previous);
    s.DeleteObject(pen);
    return artOf(s, legend);
}

// `art` with a border of unpainted pixels around it.
Art framed(const Art& art) {
    const std::string border(art.empty() ? 2 : art.front().size() + 2, '.');
    Art result{border};
    for (const std::string& row : art) {
        result.push_back("." + row + ".");
    }
    result.push_back(border);
    return result;
}

struct LineCase {
    int32_t x0, y0, x1, y1;
    Art art;
};

void expectLines(int32_t w, int32_t h, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        EXPECT_EQ(line(w, h, c.x0, c.y0, c.x1, c.y1), c.art)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST(RasterLineTo, StraightLinesPaintTheStartButNotTheEnd) {
    expectLines(6, 3,
                {
                    {1, 1, 5, 1, {"......", ".####.", "......"}},
                    {5, 1, 1, 1, {"......", "..####", "......"}},
                    {2, 0, 2, 3, {"..#...", "..#...", "..#..."}},
                    {2, 2, 2, 0, {"......", "..#...", "..#..."}},
                    {3, 1, 3, 1, {"......", "......", "......"}},
                    {-9, 2, 99, 2, {"......", "......", "######"}},
                    {2, 5, 2, 9, {"......", "......", "......"}},
                    {2, -9, 2, -1, {"......", "......", "......"}},
                });
    // A surface with no rows has no pixels at all for a line to reach.
    expectLines(6, 0, {{2, 0, 2, 3, {}}, {0, 0, 5, 0, {}}, {0, 0, 5, 3, {}}});
    // Nor has one with no columns, whatever row a line runs along.
    expectLines(0, 3, {{1, 1, 5, 1, {"", "", ""}}, {-4, 2, 3, 2, {"", "", ""}}});
}

// A tie (the ideal line through the middle between two pixels) is settled by the octant's
// bias, so a line and its reverse paint different pixels there.
TEST(RasterLineTo, TiesFallAsTheOctantDecidesSoReversedLinesDiffer) {
    expectLines(5, 3,
                {
                    {0, 0, 4, 2, {"##...", "..##.", "....."}},
                    {4, 2, 0, 0, {".#...", "..##.", "....#"}},
                    {0, 2, 4, 0, {"...#.", ".##..", "#...."}},
                    {4, 0, 0, 2, {"...##", ".##..", "....."}},
                });
}

TEST(RasterLineTo, SteepAndShallowLinesInAllOctants) {
    // One line into each octant from the centre of a 7x7 surface, to points three steps
    // along and two across.
    RasterSurface s(7, 7);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0xFF0000);
    const GdiObject previous = s.SelectObject(pen);
    for (auto [x, y] : {std::pair{6, 5}, {5, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {5, 0}, {6, 1}}) {
        s.MoveToEx(3, 3);
        s.LineTo(x, y);
    }
    s.SelectObject(previous);
    s.DeleteObject(pen);
    EXPECT_EQ(artOf(s, legend), (Art{".......",  //
                                     "..#.#..",  //
                                     ".##.##.",  //
                                     "...#...",  //
                                     ".##.##.",  //
                                     "..#.#..",  //
                                     "......."}));
}

TEST(RasterLineTo, ClippedLinesKeepThePixelsOfTheWholeLine) {
    // The same line drawn on a surface that shows only part of it.
    const Art whole = line(12, 5, 0, 0, 11, 4);
    const Art part = line(7, 3, -5, -2, 6, 2);
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(part[y], whole[y + 2].substr(5, 7)) << "row " << y;
    }
}

TEST(RasterLineTo, LinesOneStepAcrossPaintWhatTheClippedWalkPaints) {
    // A line moving one pixel across as it goes along, in each of the eight directions, once
    // with its end just beyond the surface, which takes the clipped walk, and once shifted
    // into a surface with a border around it, where both ends are on the surface.
    for (int32_t along = 1; along <= 40; ++along) {
        for (const int32_t across : {-1, 1}) {
            for (const int32_t sign : {-1, 1}) {
                for (const bool xMajor : {true, false}) {
                    const int32_t start = sign > 0 ? 0 : along - 1;
                    const int32_t x0 = xMajor ? start : 1;
                    const int32_t y0 = xMajor ? 1 : start;
                    const int32_t x1 = xMajor ? x0 + sign * along : x0 + across;
                    const int32_t y1 = xMajor ? y0 + across : y0 + sign * along;
                    const int32_t w = xMajor ? along : 3;
                    const int32_t h = xMajor ? 3 : along;
                    const Art clipped = line(w, h, x0, y0, x1, y1);
                    EXPECT_EQ(line(w + 2, h + 2, x0 + 1, y0 + 1, x1 + 1, y1 + 1), framed(clipped))
                        << x0 << "," << y0 << " -> " << x1 << "," << y1;
                }
            }
        }
    }
}

TEST(RasterLineTo, ShortLinesPaintWhatTheClippedWalkPaints) {
    // Every line up to six pixels each way (the engines' curves are made of them), once on a
    // surface just big enough for the pixels it paints, so that its end lies beyond it and
    // the clipped walk draws it, and once shifted into a surface with a border around it,
    // where both ends are on the surface.
    for (int32_t dy = -6; dy <= 6; ++dy) {
        for (int32_t dx = -6; dx <= 6; ++dx) {
            if (dy == 0) {
                continue;
            }
            // The walk paints the major axis up to, not including, the end; a diagonal is
            // walked down its rows.
            const bool xMajor = std::abs(dx) > std::abs(dy);
            const int32_t w = xMajor ? std::abs(dx) : std::abs(dx) + 1;
            const int32_t h = xMajor ? std::abs(dy) + 1 : std::abs(dy);
            const int32_t x0 = dx < 0 ? w - 1 : 0;
            const int32_t y0 = dy < 0 ? h - 1 : 0;
            const Art clipped = line(w, h, x0, y0, x0 + dx, y0 + dy);
            EXPECT_EQ(line(w + 2, h + 2, x0 + 1, y0 + 1, x0 + dx + 1, y0 + dy + 1), framed(clipped))
                << x0 << "," << y0 << " -> " << x0 + dx << "," << y0 + dy;
        }
    }
}

TEST(RasterLineTo, TheNextLineStartsWhereTheLastEnded) {
    RasterSurface s(5, 4);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0xFF0000);
    const GdiObject previous = s.SelectObject(pen);
    s.MoveToEx(0, 0);
    s.LineTo(4, 0);
    s.LineTo(4, 3);
    s.LineTo(0, 3);
    s.SelectObject(previous);
    s.DeleteObject(pen);
    EXPECT_EQ(artOf(s, legend), (Art{"#####", "....#", "....#", ".####"}));
}

// A surface with a pen selected, painted in a pattern so that a stray pixel shows.
struct PenOnPattern {
    PenOnPattern(int32_t w, int32_t h) : surface(w, h) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                surface.SetPixel(x, y, static_cast<Colour>((x * 7 + y * 13) % 5));
            }
        }
        surface.SelectObject(pen);
    }
    ~PenOnPattern() {
        surface.SelectObject(stockBlackPen);
        surface.DeleteObject(pen);
    }
    std::vector<uint32_t> pixels() const {
        const uint32_t* p = surface.pixels();
        return {p, p + static_cast<ptrdiff_t>(surface.width()) * surface.height()};
    }

    RasterSurface surface;
    GdiObject pen = surface.CreatePen(PS_SOLID, 1, 0x3366FF);
};

// Lines of a column or two painted all at once against the same lines drawn one by one.
TEST(RasterColumnLines, PaintWhatEachLineToPaintsAndLeaveThePenAtTheLast) {
    struct Case {
        int32_t width, height, fromY;
        std::vector<int16_t> toY;
    };
    // Rows above, inside and below the surface, ends equal to the start and to the next,
    // steps of every length up to a surface's height each way, more columns than the surface
    // has, and a tail past each group of sixteen.
    std::vector<int16_t> mixed;
    for (int x = 0; x < 45; ++x) {
        mixed.push_back(static_cast<int16_t>((x * 37) % 61 - 12));
    }
    const std::vector<int16_t> steps = {3, 4, 2, 5, 1, 7, 0, 9, -1, 3, 3, 6, 2, 2, 4, 8, 1, 0, 3};
    const std::vector<Case> cases = {
        {40, 30, 20, mixed}, {40, 30, -5, mixed}, {40, 30, 55, mixed}, {20, 30, 29, mixed},
        {40, 30, 30, mixed}, {33, 8, 3, steps},   {40, 30, 12, {}},    {5, 0, 0, {3, 4}},
    };
    enum class Lines { FromOneRow, Trace };
    for (const SimdLevel level : levelsHere()) {
        for (const Lines lines : {Lines::FromOneRow, Lines::Trace}) {
            for (const Case& c : cases) {
                PenOnPattern each(c.width, c.height), together(c.width, c.height);
                each.surface.MoveToEx(-7, -9);
                together.surface.MoveToEx(-7, -9);
                const auto count = static_cast<int16_t>(c.toY.size());
                if (lines == Lines::FromOneRow) {
                    for (int16_t x = 0; x < count; ++x) {
                        each.surface.MoveToEx(x, c.fromY);
                        each.surface.LineTo(x, c.toY[static_cast<size_t>(x)]);
                    }
                    together.surface.drawColumnsFrom(c.fromY, c.toY.data(), count, level);
                } else {
                    each.surface.MoveToEx(0, c.fromY);
                    for (int16_t x = 0; x < count; ++x) {
                        each.surface.LineTo(x, c.toY[static_cast<size_t>(x)]);
                    }
                    together.surface.drawTraceFrom(c.fromY, c.toY.data(), count, level);
                }
                SCOPED_TRACE(testing::Message()
                             << (lines == Lines::Trace ? "trace " : "from one row ") << c.width
                             << "x" << c.height << " from " << c.fromY << ", " << count
                             << " columns, level " << static_cast<int>(level));
                EXPECT_EQ(together.pixels(), each.pixels());
                // Where the next line starts shows where the pen was left.
                each.surface.LineTo(2, 1);
                together.surface.LineTo(2, 1);
                EXPECT_EQ(together.pixels(), each.pixels()) << "after a line from the pen";
            }
        }
    }
}

}  // namespace
}  // namespace zv
