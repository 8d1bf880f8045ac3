#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/raster_surface.h"
#include "surface_art.h"

namespace zv {
namespace {

// A 6x4 source whose pixels read as letters: row r, column c is 'a' + 6r + c.
RasterSurface lettered() {
    RasterSurface s(6, 4);
    for (uint32_t i = 0; i < 24; ++i) {
        s.pixels()[i] = 0x100 + i;
    }
    return s;
}

std::map<uint32_t, char> letters() {
    std::map<uint32_t, char> legend = {{0x000000, '.'}};
    for (uint32_t i = 0; i < 24; ++i) {
        legend[0x100 + i] = static_cast<char>('a' + i);
    }
    return legend;
}

TEST(RasterBitBlt, CopiesSameSizeAndClipsAtBothSurfaces) {
    RasterSurface source = lettered();
    RasterSurface target(8, 5);
    EXPECT_TRUE(target.BitBlt(1, 1, 3, 2, &source, 2, 1, SRCCOPY));
    // Off the target's left edge and the source's bottom edge at once.
    EXPECT_TRUE(target.BitBlt(-1, 2, 4, 3, &source, 1, 2, SRCCOPY));
    EXPECT_EQ(artOf(target, letters()), (Art{"........",  //
                                             ".ijk....",  //
                                             "opqq....",  //
                                             "uvw.....",  //
                                             "........"}));
}

// Negative extents name the rectangle that reaches back from the origin, the origin's own
// row and column included, on both sides alike.
TEST(RasterBitBlt, NegativeExtentsReachBackFromTheOriginOnBothSides) {
    RasterSurface source = lettered();
    RasterSurface up(8, 5);
    EXPECT_TRUE(up.BitBlt(2, 3, 3, -2, &source, 1, 2, SRCCOPY));
    EXPECT_EQ(artOf(up, letters()), (Art{"........",  //
                                         "........",  //
                                         "..hij...",  //
                                         "..nop...",  //
                                         "........"}));
    RasterSurface back(8, 5);
    EXPECT_TRUE(back.BitBlt(4, 1, -2, -2, &source, 3, 3, SRCCOPY));
    EXPECT_EQ(artOf(back, letters()), (Art{"...op...",  //
                                           "...uv...",  //
                                           "........",  //
                                           "........",  //
                                           "........"}));
}

TEST(RasterBitBlt, CopyWithinOneSurfaceReadsTheRectangleBeforeWritingIt) {
    RasterSurface s = lettered();
    EXPECT_TRUE(s.BitBlt(1, 1, 5, 3, &s, 0, 0, SRCCOPY));
    EXPECT_EQ(artOf(s, letters()), (Art{"abcdef",  //
                                        "gabcde",  //
                                        "mghijk",  //
                                        "smnopq"}));
}

TEST(RasterStretchBlt, OneRowStretchedToTwoRepeatsIt) {
    RasterSurface source = lettered();
    RasterSurface target(8, 5);
    EXPECT_TRUE(target.StretchBlt(2, 1, 5, 2, &source, 0, 2, 5, 1, SRCCOPY));
    EXPECT_EQ(artOf(target, letters()), (Art{"........",  //
                                             "..mnopq.",  //
                                             "..mnopq.",  //
                                             "........",  //
                                             "........"}));
}

// A whole box takes the row on every one of its rows; one reaching off the surface keeps
// the row on those that are visible.
TEST(RasterStretchBlt, OneRowSpreadOverSeveralRowsRepeatsItOnEachVisibleOne) {
    RasterSurface source = lettered();
    RasterSurface target(8, 5);
    EXPECT_TRUE(target.StretchBlt(0, 0, 3, 3, &source, 3, 1, 3, 1, SRCCOPY));
    EXPECT_TRUE(target.StretchBlt(4, 2, 4, 4, &source, 1, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(artOf(target, letters()), (Art{"jkl.....",  //
                                             "jkl.....",  //
                                             "jkl.bcde",  //
                                             "....bcde",  //
                                             "....bcde"}));
}

// A clear of many rows is put off until the copies that usually follow it; a row spread
// over a box must land after it all the same, not under it.
TEST(RasterStretchBlt, OneRowSpreadAfterAClearPutOffStaysOnTop) {
    RasterSurface source = lettered();
    RasterSurface target(8, 80);
    target.clear(0x100);
    EXPECT_TRUE(target.BitBlt(0, 0, 8, 80, nullptr, 0, 0, 0));
    EXPECT_TRUE(target.StretchBlt(1, 0, 3, 2, &source, 0, 1, 3, 1, SRCCOPY));
    const Art art = artOf(target, letters());
    EXPECT_EQ(Art(art.begin(), art.begin() + 3), (Art{".ghi....",  //
                                                      ".ghi....",  //
                                                      "........"}));
}

// A row reaching past the source's edge, or spread over more rows than a stretch draws,
// takes the way every other stretch takes: clipped in the first case, not drawn at all in
// the second.
TEST(RasterStretchBlt, OneRowSpreadNeedingClippingOrTooTallIsNoPlainRepeat) {
    RasterSurface source = lettered();
    RasterSurface target(8, 5);
    EXPECT_TRUE(target.StretchBlt(1, 1, 4, 3, &source, 4, 2, 4, 1, SRCCOPY));
    EXPECT_EQ(artOf(target, letters()), (Art{"........",  //
                                             ".qr.....",  //
                                             ".qr.....",  //
                                             ".qr.....",  //
                                             "........"}));
    constexpr int32_t maxExtent = 1 << 24;
    RasterSurface column(1, maxExtent + 1);
    EXPECT_TRUE(column.StretchBlt(0, 0, 1, maxExtent + 1, &source, 1, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(column.GetPixel(0, 0), 0u);
    EXPECT_TRUE(column.StretchBlt(0, 1, 1, maxExtent, &source, 1, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(column.pixels()[1], 0x101u);
    EXPECT_EQ(column.pixels()[maxExtent], 0x101u);
    EXPECT_EQ(column.GetPixel(0, 0), 0u);
}

// The default stretch mode, BLACKONWHITE, ANDs the pixels a shrink merges: halving 4x4
// merges each 2x2 block.
TEST(RasterStretchBlt, ShrinkingAndsTheMergedPixels) {
    RasterSurface source(4, 4);
    source.clear(0xFFFFFF);
    uint32_t* p = source.pixels();
    p[0] = 0xF0F0F0;
    p[1] = 0xFF00FF;
    p[4] = 0xF0FFF0;
    p[5] = 0xFFFF00;
    p[15] = 0x00FF00;
    RasterSurface target(2, 2);
    EXPECT_TRUE(target.StretchBlt(0, 0, 2, 2, &source, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(std::vector<uint32_t>(target.pixels(), target.pixels() + 4),
              (std::vector<uint32_t>{0xF00000, 0xFFFFFF, 0xFFFFFF, 0x00FF00}));
}

TEST(RasterStretchBlt, FailsWithoutARasterSourceForACopy) {
    RasterSurface target(4, 4);
    EXPECT_FALSE(target.StretchBlt(0, 0, 4, 4, nullptr, 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(target.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

// A bottom-up buffer: its first row in memory is the bottom row of the picture.
TEST(RasterStretchDIBits, CopiesABottomUpBufferUnscaledAndClips) {
    const std::vector<uint32_t> bits = {0x100, 0x101, 0x102,   // bottom row: a b c
                                        0x106, 0x107, 0x108};  // top row:    g h i
    BitmapInfoHeader header;
    header.biWidth = 3;
    header.biHeight = 2;
    RasterSurface s(5, 3);
    EXPECT_EQ(s.StretchDIBits(1, 0, 3, 2, 0, 0, 3, 2, bits.data(), header, DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(s.StretchDIBits(3, 2, 3, 2, 0, 0, 3, 2, bits.data(), header, DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(artOf(s, letters()), (Art{".ghi.",  //
                                        ".abc.",  //
                                        "...gh"}));
    // Wholly off the surface it still answers with the picture's height.
    EXPECT_EQ(s.StretchDIBits(9, 9, 3, 2, 0, 0, 3, 2, bits.data(), header, DIB_RGB_COLORS, SRCCOPY),
              2);
    header.biBitCount = 24;
    EXPECT_EQ(s.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bits.data(), header, DIB_RGB_COLORS, SRCCOPY),
              0);
}

}  // namespace
}  // namespace zv
