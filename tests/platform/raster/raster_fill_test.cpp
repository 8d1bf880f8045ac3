#include <gtest/gtest.h>

#include "platform/raster/raster_surface.h"
#include "surface_art.h"

namespace zv {
namespace {

const std::map<uint32_t, char> legend = {{0x000000, '.'}, {0x123456, '#'}, {0xABCDEF, 'o'}};

Art filled(Rect rect) {
    RasterSurface s(8, 6);
    const GdiObject brush = s.CreateSolidBrush(0x563412);
    EXPECT_EQ(s.FillRect(rect, brush), 1);
    s.DeleteObject(brush);
    return artOf(s, legend);
}

struct FillCase {
    Rect rect;
    Art art;
};

TEST(RasterFillRect, CoversLeftAndTopButNotRightAndBottomAndClips) {
    const FillCase cases[] = {
        {{1, 2, 4, 5}, {"........", "........", ".###....", ".###....", ".###....", "........"}},
        {{-3, -2, 2, 1}, {"##......", "........", "........", "........", "........", "........"}},
        {{6, 4, 20, 20}, {"........", "........", "........", "........", "......##", "......##"}},
        {{2, 1, 2, 5}, {"........", "........", "........", "........", "........", "........"}},
        {{9, 0, 12, 6}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(filled(c.rect), c.art)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

// Handed over with an edge pair the other way round, a rectangle is filled from one past
// the smaller edge up to and including the larger one: a row lower (or a column further
// right) than its normalised form.
TEST(RasterFillRect, InvertedRectanglesStartOnePastTheSmallerEdge) {
    const FillCase cases[] = {
        {{1, 5, 4, 2}, {"........", "........", "........", ".###....", ".###....", ".###...."}},
        {{4, 2, 1, 5}, {"........", "........", "..###...", "..###...", "..###...", "........"}},
        {{4, 5, 1, 2}, {"........", "........", "........", "..###...", "..###...", "..###..."}},
        // A two-row cap at the bottom edge handed over as (top 6, bottom 4) shows one row.
        {{2, 6, 4, 4}, {"........", "........", "........", "........", "........", "..##...."}},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(filled(c.rect), c.art)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

TEST(RasterFillRect, FailsForAHandleThatIsNoBrush) {
    RasterSurface s(8, 6);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0x563412);
    EXPECT_EQ(s.FillRect({0, 0, 8, 6}, pen), 0);
    EXPECT_EQ(s.FillRect({0, 0, 8, 6}, 0), 0);
    s.DeleteObject(pen);
    EXPECT_EQ(artOf(s, legend), Art(6, "........"));
}

TEST(RasterBitBlt, OperationZeroFillsTheDestinationBlackWithoutASource) {
    RasterSurface s(8, 6);
    s.clear(0xEFCDAB);
    EXPECT_TRUE(s.BitBlt(1, 1, 3, 2, nullptr, 0, 0, 0));
    // A negative height reaches upward and includes row y.
    EXPECT_TRUE(s.BitBlt(5, 5, 2, -3, nullptr, 0, 0, 0));
    EXPECT_EQ(artOf(s, legend), (Art{"oooooooo",  //
                                     "o...oooo",  //
                                     "o...oooo",  //
                                     "ooooo..o",  //
                                     "ooooo..o",  //
                                     "ooooo..o"}));
    EXPECT_TRUE(s.BitBlt(0, 0, 1000, 3000, nullptr, 0, 0, 0));
    EXPECT_EQ(artOf(s, legend), Art(6, "........"));
}

}  // namespace
}  // namespace zv
