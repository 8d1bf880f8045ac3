/*
 * Resizes, recolours, clears and prints a picture of 3 x 2 red pixels on a hidden window, and
 * checks what is left after each step. The tests change the picture through its setters or its
 * device context, then compare two records: the pixels that image() reads back through GDI, and
 * the sizes that the resize handler stored in `seen`. No test pumps messages, so a Resize that was
 * posted and not raised inside the setter would be missing from `seen`.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "support/error_of.h"
#include "win32_toolkit_test_support.h"

namespace zv {
namespace {

// A Colour keeps red in its low byte, the reverse of the 0x00RRGGBB pixels of a section.
constexpr Colour red = 0x0000FF;
constexpr Colour green = 0x00FF00;
constexpr Colour blue = 0xFF0000;

class PictureSurfaceTest : public Win32ToolkitTest {
  protected:
    PictureSurfaceTest() {
        // Set in the constructor's body, when `pic` and `seen` below are already initialised; the
        // picture's creation is therefore not recorded.
        pic.onResize([this] { seen.emplace_back(pic.scaleWidth(), pic.scaleHeight()); });
    }

    // The cast to a reference throws std::bad_cast if the context is of another kind, so a test
    // cannot go on with a wrong one.
    DibSectionSurface& memory() { return dynamic_cast<DibSectionSurface&>(pic.deviceContext()); }

    // The surface's pixels as 0x00BBGGRR colours, rows top to bottom, read through GDI.
    std::vector<Colour> image() {
        std::vector<Colour> colours;
        // With a width or height of 0 the loops add nothing and the result is an empty vector.
        for (int32_t y = 0; y < pic.scaleHeight(); ++y) {
            for (int32_t x = 0; x < pic.scaleWidth(); ++x) {
                colours.push_back(pic.deviceContext().GetPixel(x, y));
            }
        }
        return colours;
    }

    PictureSurface& pic =
        window->addPicture({.name = "pic", .left = 4, .top = 4, .width = 3, .height = 2}, red);
    // The inner size each Resize found.
    std::vector<std::pair<int32_t, int32_t>> seen;
};

TEST_F(PictureSurfaceTest, ResizeComesBeforeTheSetterReturnsAndOnlyOnAChange) {
    pic.deviceContext().SetPixel(0, 0, green);
    pic.deviceContext().SetPixel(2, 1, green);

    // Neither call changes the size: 3 is the present width, and 2.4 rounds to the present height
    // of 2.
    pic.setWidth(3);
    pic.setHeight(2.4);
    EXPECT_TRUE(seen.empty());

    pic.setWidth(4);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}}));
    pic.setHeight(2.5);  // rounds to the even 2: no change
    // A half goes to the even neighbour here too, which this time lies above: 3.5 becomes 4.
    pic.setHeight(3.5);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {4, 4}}));
    EXPECT_EQ(pic.height(), 4);

    const Colour g = green;
    const Colour r = red;
    // The green pixels keep their coordinates (0, 0) and (2, 1); the column and the two rows
    // gained are red, the back colour.
    EXPECT_EQ(image(), (std::vector<Colour>{g, r, r, r,  //
                                            r, r, g, r,  //
                                            r, r, r, r,  //
                                            r, r, r, r}));
    // Its window takes the new size too.
    RECT shown{};
    ::GetClientRect(handleOf(pic), &shown);
    EXPECT_EQ(std::make_pair(shown.right, shown.bottom), std::make_pair(4L, 4L));
}

TEST_F(PictureSurfaceTest, TheSurfaceIsOneMemoryContextForItsLifeEvenWithoutPixels) {
    HDC memoryDc = memory().hdc();
    EXPECT_EQ(::GetObjectType(memoryDc), static_cast<DWORD>(OBJ_MEMDC));
    DeviceContext* before = &pic.deviceContext();
    // A width of 0 is accepted and raises Resize like any other change, though no pixel remains.
    pic.setWidth(0);
    EXPECT_EQ(image(), std::vector<Colour>{});
    pic.setWidth(2);
    EXPECT_EQ(&pic.deviceContext(), before);
    EXPECT_EQ(memory().hdc(), memoryDc);
    EXPECT_EQ(image(), std::vector<Colour>(4, red));
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 2}}));
}

TEST_F(PictureSurfaceTest, BackColorFillsAndColoursTheAreaGained) {
    pic.setBackColor(blue);
    pic.deviceContext().SetPixel(1, 0, red);
    // Column 2 is cut off and gained again in blue, while the red pixel at (1, 0) survives both
    // steps. The other blue pixels show that setBackColor repainted the area already there.
    pic.setWidth(2);
    pic.setWidth(3);
    const Colour b = blue;
    EXPECT_EQ(image(), (std::vector<Colour>{b, red, b,  //
                                            b, b, b}));
    pic.cls();
    EXPECT_EQ(image(), std::vector<Colour>(6, blue));
    // The value has a bit above the 24 of a colour; the refused call must leave the back colour as
    // it was.
    EXPECT_EQ(errorOf([&] { pic.setBackColor(0x01000000); }), 380);
    EXPECT_EQ(pic.backColor(), blue);
}

TEST_F(PictureSurfaceTest, SizesItCannotHoldFailAndChangeNothing) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Error 6 is for sizes that are not finite or exceed 32 bits, such as 1e10. Error 380 is for
    // sizes negative after rounding: -0.6 becomes -1. Error 7 is for sizes that fit 32 bits but
    // are too large to hold.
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
        EXPECT_EQ(errorOf([&] {
                      // Each case has one bad side; the other repeats the present 3 or 2, so it
                      // can neither fail nor raise Resize itself.
                      pic.setWidth(c.width);
                      pic.setHeight(c.height);
                  }),
                  c.error);
        EXPECT_EQ(image(), std::vector<Colour>(6, red));
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(PictureSurfaceTest, ItsWindowPaintsWhatTheSurfaceHolds) {
    pic.deviceContext().SetPixel(1, 1, green);
    // A section of the picture's own size, into whose context the window is asked to paint.
    DibSectionSurface copy(3, 2);
    ::SendMessageA(handleOf(pic), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy.hdc()), PRF_CLIENT);
    const uint32_t r = 0xFF0000;  // 0x00RRGGBB, as the section holds them
    const uint32_t g = 0x00FF00;
    EXPECT_EQ(std::vector<uint32_t>(copy.pixels(), copy.pixels() + 6),
              (std::vector<uint32_t>{r, r, r,  //
                                     r, g, r}));
}

}  // namespace
}  // namespace zv
