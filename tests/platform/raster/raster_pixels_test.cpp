#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

TEST(RasterPixels, GetPixelAnswersColourValuesAndInvalidOutside) {
    RasterSurface s(3, 2);
    s.pixels()[4] = 0x123456;
    s.pixels()[5] = 0xAB123456;  // a stray high byte in the buffer is not part of the colour
    const std::vector<Colour> got = {s.GetPixel(1, 1),  s.GetPixel(2, 1), s.GetPixel(0, 0),
                                     s.GetPixel(-1, 0), s.GetPixel(3, 0), s.GetPixel(0, 2)};
    EXPECT_EQ(got,
              (std::vector<Colour>{0x563412, 0x563412, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
}

// What a colour value with a high byte paints, as a pen, a brush or a pixel, and what
// SetPixel answers for it (also for a point outside the surface).
TEST(RasterPixels, HighByteColoursPaintAsGdiResolvesThem) {
    struct Case {
        Colour colour;
        uint32_t pixel;
    };
    const Case cases[] = {
        {0x00563412, 0x123456}, {0x02563412, 0x123456},  // high byte ignored
        {0xFE563412, 0x123456}, {0x10FE0003, 0x0300FE},  //
        {0x01000005, 0x800080}, {0xFFFF000D, 0xFF0000},  // palette index in the low word
        {0x01000014, 0x000000}, {0xFFFEFEFF, 0x000000},  // no such palette entry
        {0xFFFFFFFF, 0x000000}, {0x10FF0003, 0x000000},  // colour-table index: none here
    };
    for (const Case& c : cases) {
        RasterSurface s(3, 1);
        const GdiObject pen = s.CreatePen(PS_SOLID, 1, c.colour);
        const GdiObject brush = s.CreateSolidBrush(c.colour);
        const GdiObject previous = s.SelectObject(pen);
        s.MoveToEx(0, 0);
        s.LineTo(1, 0);
        s.FillRect({1, 0, 2, 1}, brush);
        EXPECT_EQ(s.SetPixel(2, 0, c.colour), swapRedBlue(c.pixel));
        EXPECT_EQ(s.SetPixel(-5, 0, c.colour), swapRedBlue(c.pixel));
        s.SelectObject(previous);
        s.DeleteObject(pen);
        s.DeleteObject(brush);
        EXPECT_EQ(std::vector<uint32_t>(s.pixels(), s.pixels() + 3),
                  std::vector<uint32_t>(3, c.pixel))
            << std::hex << c.colour;
    }
}

}  // namespace
}  // namespace zv
