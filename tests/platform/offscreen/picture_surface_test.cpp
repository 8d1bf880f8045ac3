/*
 * Drives a picture control through its size and colour setters and checks the pixels, the resize
 * notifications and the error numbers that come out. The fixture starts each test from a red 3 by
 * 2 picture and logs in `seen` the size found by each resize callback. Tests paint straight into
 * the raster, which holds red and blue the other way round from Colour, so writes and reads both
 * swap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/raster/raster_surface.h"
#include "support/error_of.h"

namespace zv {
namespace {

constexpr Colour red = 0x0000FF;
constexpr Colour blue = 0xFF0000;

class PictureSurfaceTest : public ::testing::Test {
  protected:
    PictureSurfaceTest() {
        pic.onResize([this] { seen.emplace_back(pic.scaleWidth(), pic.scaleHeight()); });
    }

    RasterSurface& raster() { return dynamic_cast<RasterSurface&>(pic.deviceContext()); }

    void paint(int32_t x, int32_t y, Colour colour) {
        raster().pixels()[y * raster().width() + x] = swapRedBlue(colour);
    }

    // The surface's pixels as 0x00BBGGRR colours, rows top to bottom.
    std::vector<Colour> image() {
        RasterSurface& raster = this->raster();
        std::vector<Colour> colours;
        for (int32_t i = 0; i < raster.width() * raster.height(); ++i) {
            colours.push_back(swapRedBlue(raster.pixels()[i]));
        }
        return colours;
    }

    // Declaration order matters: the window comes from the toolkit, and `pic` refers to a picture
    // made by that window.
    OffscreenToolkit toolkit;
    std::unique_ptr<DialogWindow> window = toolkit.createWindow({.caption = "Pictures"});
    PictureSurface& pic = window->addPicture({.name = "pic", .width = 3, .height = 2}, red);
    // The inner size each Resize found.
    std::vector<std::pair<int32_t, int32_t>> seen;
};

TEST_F(PictureSurfaceTest, ResizeComesBeforeTheSetterReturnsAndOnlyOnAChange) {
    constexpr Colour g = 0x00FF00;
    paint(0, 0, g);
    paint(2, 1, g);

    pic.setWidth(3);
    pic.setHeight(2.4);
    EXPECT_TRUE(seen.empty());

    pic.setWidth(4);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}}));
    pic.setHeight(2.5);  // rounds to the even 2: no change
    // The other tie goes up to the even 4, so this one does resize.
    pic.setHeight(3.5);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {4, 4}}));
    EXPECT_EQ(pic.height(), 4);

    const Colour r = red;
    // Old pixels keep their coordinates, not their index: (2, 1) moves from index 5 to 6 as rows
    // widen from 3 to 4.
    EXPECT_EQ(image(), (std::vector<Colour>{g, r, r, r,  //
                                            r, r, g, r,  //
                                            r, r, r, r,  //
                                            r, r, r, r}));
}

TEST_F(PictureSurfaceTest, BackColorFillsAndColoursTheAreaGained) {
    pic.setBackColor(blue);
    paint(1, 0, red);
    // Shrinking and growing again must leave the red at (1, 0) alone and give column 2 the new
    // back colour.
    pic.setWidth(2);
    pic.setWidth(3);
    const Colour b = blue;
    EXPECT_EQ(image(), (std::vector<Colour>{b, red, b,  //
                                            b, b, b}));
    pic.cls();
    EXPECT_EQ(image(), std::vector<Colour>(6, blue));
    EXPECT_EQ(errorOf([&] { pic.setBackColor(0x01000000); }), 380);
    EXPECT_EQ(pic.backColor(), blue);
}

TEST_F(PictureSurfaceTest, SizesItCannotHoldFailAndChangeNothing) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Non-finite sizes and 1e10, beyond int32_t, expect 6; negative ones 380; sizes that fit
    // int32_t but are too large to hold 7.
    const struct {
        double width;
        double height;
        int32_t error;
    } cases[] = {
        {std::nan(""), 2, 6}, {inf, 2, 6},    {3, -inf, 6}, {1e10, 2, 6},
        {-1, 2, 380},         {3, -0.6, 380}, {1e9, 2, 7},  {3, 2147483647.0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The valid side of each case equals the current size, so only the bad side can raise the
        // error.
        EXPECT_EQ(errorOf([&] {
                      pic.setWidth(c.width);
                      pic.setHeight(c.height);
                  }),
                  c.error);
        EXPECT_EQ(image(), std::vector<Colour>(6, red));
    }
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace zv
