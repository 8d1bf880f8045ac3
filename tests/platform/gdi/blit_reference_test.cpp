// Copies, scaled copies and bitmap copies: the raster against GDI.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_canvas.h"

namespace zv {
namespace {

// Draws the same blits through the project's raster and through GDI. Each test hands
// expectSameAsGdi a function that makes labelled, patterned surfaces on a Canvas, blits onto them
// and records what each call returns. The tests hold no expected pixels of their own; they only
// choose the boxes, fixed or from a seeded generator, so that edges, signs, overlaps and scales
// are all met.
constexpr uint32_t rop0 = 0;

// Puts a space after every number, so {3, -2} gives "3 -2 "; the result labels a surface with the
// case drawn on it.
std::string text(std::initializer_list<int32_t> values) {
    std::string s;
    for (int32_t v : values) {
        s += std::to_string(v) + " ";
    }
    return s;
}

// The target box, then the source box. An extent may be zero or negative.
struct Copy {
    int32_t x, y, w, h, sx, sy, sw, sh;
};

// Each copy lands on a fresh patterned 37x23 surface from one patterned 29x17 source.
void expectCopiesMatch(const std::vector<Copy>& copies, bool stretch) {
    expectSameAsGdi([&](Canvas& canvas) {
        DeviceContext& source = canvas.surface(29, 17, 7, "source");
        for (const Copy& c : copies) {
            DeviceContext& target =
                canvas.surface(37, 23, 3, text({c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh}));
            // BitBlt takes no source extent, so without stretch sw and sh appear only in the
            // label.
            canvas.record(stretch
                              ? target.StretchBlt(c.x, c.y, c.w, c.h, &source, c.sx, c.sy, c.sw,
                                                  c.sh, SRCCOPY)
                              : target.BitBlt(c.x, c.y, c.w, c.h, &source, c.sx, c.sy, SRCCOPY));
        }
    });
}

TEST(BlitReference, BitBltClipsAtEveryEdgeWithEverySignOfExtent) {
    std::vector<Copy> copies;
    // On the 37x23 target, 36 and 22 are the last column and row, and 37 and 23 the first ones
    // outside. At -40 a box 12 wide ends before column 0.
    for (int32_t x : {-40, -6, 0, 4, 30, 36, 37}) {
        for (int32_t y : {-25, -3, 0, 6, 20, 22, 23}) {
            for (auto [w, h] : {std::pair{12, 9}, {-12, 9}, {12, -9}, {-12, -9}, {0, 5}, {5, 0}}) {
                copies.push_back({x, y, w, h, 2, 3, w, h});
            }
        }
    }
    // Here the target box stays inside and the source origin moves: 28 and 16 are the last column
    // and row of the 29x17 source.
    for (int32_t sx : {-30, -4, 0, 20, 28, 29}) {
        for (int32_t sy : {-20, -2, 0, 10, 16, 17}) {
            for (auto [w, h] : {std::pair{13, 8}, {-13, 8}, {13, -8}, {-13, -8}}) {
                copies.push_back({10, 7, w, h, sx, sy, w, h});
            }
        }
    }
    expectCopiesMatch(copies, false);
}

TEST(BlitReference, BitBltWithinOneSurfaceCopiesAsIfFromASnapshot) {
    expectSameAsGdi([](Canvas& canvas) {
        for (auto [dx, dy] : {std::pair{3, 2}, {-3, 2}, {3, -2}, {-3, -2}, {0, 1}, {1, 0}}) {
            for (int32_t sign : {1, -1}) {
                DeviceContext& s = canvas.surface(37, 23, 5, text({dx, dy, sign}));
                // Source and target overlap, so the order of copying matters: with dy = 2, going
                // down from the top would overwrite row 8 before it is read. With sign -1 the
                // source box reaches back from (8, 6) past the top left corner.
                canvas.record(s.BitBlt(8 + dx, 6 + dy, 20 * sign, 12 * sign, &s, 8, 6, SRCCOPY));
                // The extra 2 keeps this label apart from the BitBlt surface's.
                DeviceContext& t = canvas.surface(37, 23, 5, text({dx, dy, sign, 2}));
                canvas.record(
                    t.StretchBlt(8 + dx, 6 + dy, 23 * sign, 9, &t, 8, 6, 20, 12 * sign, SRCCOPY));
            }
        }
    });
}

TEST(BlitReference, OperationZeroFillsBlackWithoutASource) {
    expectSameAsGdi([](Canvas& canvas) {
        struct Fill {
            int32_t x, y, w, h;
        };
        // Among these are a box larger than the surface, negative extents, an empty width and a
        // start beyond the right edge.
        const Fill fills[] = {{0, 0, 1000, 3000}, {3, 4, 10, 7},  {30, 20, 10, 10},
                              {10, 10, -4, -6},   {-5, -5, 8, 8}, {36, 22, -40, -30},
                              {5, 5, 0, 10},      {40, 0, 5, 5}};
        for (const Fill& f : fills) {
            DeviceContext& target = canvas.surface(37, 23, 9, text({f.x, f.y, f.w, f.h}));
            canvas.record(target.BitBlt(f.x, f.y, f.w, f.h, nullptr, 0, 0, rop0));
        }
        DeviceContext& source = canvas.surface(9, 9, 4, "source");
        DeviceContext& target = canvas.surface(37, 23, 9, "operation 0 with a source");
        // Both calls share one target, but their boxes cover rows 2 to 11 and 12 to 19, so neither
        // hides the other's result.
        canvas.record(target.BitBlt(2, 2, 20, 10, &source, 0, 0, rop0));
        canvas.record(target.StretchBlt(20, 12, 8, 8, &source, 0, 0, 3, 3, rop0));
    });
}

TEST(BlitReference, StretchBltRepeatsOneStripRowOnTwoRows) {
    std::vector<Copy> copies;
    for (int32_t x : {-3, 0, 5, 30}) {
        for (int32_t y : {-1, 0, 1, 10, 21, 22}) {
            for (int32_t w : {1, 6, 29}) {
                // The source row follows y, so -1 lies above the source and 21 and 22 below its 17
                // rows.
                copies.push_back({x, y, w, 2, 0, y, w, 1});
            }
        }
    }
    // Equal extents with equal signs: a stretch that neither scales nor mirrors.
    for (auto [w, h] : {std::pair{9, 7}, {-9, 7}, {9, -7}, {-9, -7}, {1, 7}}) {
        copies.push_back({12, 8, w, h, 4, 5, w, h});
    }
    expectCopiesMatch(copies, true);
}

// Boxes whole on both surfaces and boxes reaching off the target, top or bottom.
TEST(BlitReference, StretchBltRepeatsOneRowOnEveryRowItSpreadsTo) {
    std::vector<Copy> copies;
    for (int32_t y : {-2, 0, 4, 19, 21}) {
        for (int32_t h : {3, 4, 7}) {
            for (int32_t sy : {0, 6, 16}) {
                copies.push_back({3, y, 11, h, 2, sy, 11, 1});
            }
        }
    }
    expectCopiesMatch(copies, true);
}

TEST(BlitReference, StretchBltScalesLikeGdiInEveryDirection) {
    std::vector<Copy> copies;
    // The fixed seed repeats the same cases on every run with the same standard library.
    std::mt19937 random(20240611);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    for (int i = 0; i < 600; ++i) {
        // Braces evaluate their elements left to right, which keeps the order of the draws fixed.
        // Target and source extents of opposite sign mirror the picture.
        copies.push_back({pick(-20, 40), pick(-15, 30), pick(-30, 30), pick(-25, 25), pick(-12, 35),
                          pick(-10, 22), pick(-30, 30), pick(-20, 20)});
    }
    // A source stretched onto a single column or row, which GDI trims by a pixel.
    for (int32_t sw : {2, 3, 7}) {
        copies.push_back({5, 3, 1, 10, 2, 2, sw, 10});
        // Starting at -3, the column loses its first three rows to clipping.
        copies.push_back({5, -3, 1, 10, 2, 2, sw, 10});
        copies.push_back({5, 3, 10, 1, 2, 2, 10, sw});
    }
    expectCopiesMatch(copies, true);
}

// A 13x7 picture stored bottom-up (or top-down), as the gradient painter hands it over.
struct DibCase {
    int32_t x, y, w, h, sx, sy, sw, sh;
    // Decides the sign of biHeight, and so which row comes first in the buffer.
    bool topDown;
};

TEST(BlitReference, StretchDIBitsCopiesBottomUpBuffersWhereverTheyLand) {
    std::vector<DibCase> cases;
    for (int32_t x : {-20, -5, 0, 3, 30, 37}) {
        for (int32_t y : {-10, -3, 0, 8, 19, 23}) {
            cases.push_back({x, y, 13, 7, 0, 0, 13, 7, false});
        }
    }
    std::mt19937 random(7);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    for (int i = 0; i < 200; ++i) {
        // The source box may start outside the 13x7 picture or reach beyond it, and every second
        // case is top-down.
        cases.push_back({pick(-10, 30), pick(-8, 20), pick(-16, 16), pick(-10, 10), pick(-4, 14),
                         pick(-4, 8), pick(-16, 16), pick(-10, 10), i % 2 == 0});
    }
    expectSameAsGdi([&](Canvas& canvas) {
        std::vector<uint32_t> bits(13 * 7);
        for (size_t i = 0; i < bits.size(); ++i) {
            // The pattern runs along one line of 91 pixels instead of restarting at each row.
            bits[i] = patternPixel(11, static_cast<int32_t>(i), 0);
        }
        for (const DibCase& c : cases) {
            BitmapInfoHeader header;
            header.biWidth = 13;
            // A negative height marks a bitmap whose first stored row is the top one.
            header.biHeight = c.topDown ? -7 : 7;
            DeviceContext& target = canvas.surface(
                37, 23, 3, text({c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, c.topDown}));
            canvas.record(target.StretchDIBits(c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh,
                                               bits.data(), header, DIB_RGB_COLORS, SRCCOPY));
        }
    });
}

}  // namespace
}  // namespace zv
