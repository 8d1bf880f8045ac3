// The outlines the dialogs draw on their panels, and how labels show their captions: sized
// to the text when the design says so, and on one line whatever the font.

#include <string>
#include <vector>

#include "win32_toolkit_test_support.h"

namespace zv {
namespace {

using ShapesAndCaptionsTest = Win32ToolkitTest;

// What `window` paints at the top left of its client area, as 0x00RRGGBB pixels rows top to
// bottom.
std::vector<uint32_t> printed(HWND window, int32_t width, int32_t height) {
    DibSectionSurface copy(width, height);
    ::SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy.hdc()), PRF_CLIENT);
    return {copy.pixels(), copy.pixels() + width * height};
}

uint32_t pixelOf(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

SIZE textExtent(HWND window, const std::string& text) {
    HDC dc = ::GetDC(window);
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    return extent;
}

TEST_F(ShapesAndCaptionsTest, AnOutlineShowsOnItsPictureButNeverEntersItsPixels) {
    PictureSurface& panel =
        window->addPicture({.name = "picOption", .width = 8, .height = 6}, 0x0000FF);
    Shape& outline = window->addShape(
        {.name = "shpOption", .left = 1, .top = 1, .width = 5, .height = 4, .container = &panel});
    EXPECT_EQ(outline.container(), &panel);

    const uint32_t r = 0xFF0000;  // the picture's red, as a pixel
    const uint32_t k = pixelOf(::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(printed(handleOf(panel), 8, 6), (std::vector<uint32_t>{r, r, r, r, r, r, r, r,  //
                                                                     r, k, k, k, k, k, r, r,  //
                                                                     r, k, r, r, r, k, r, r,  //
                                                                     r, k, r, r, r, k, r, r,  //
                                                                     r, k, k, k, k, k, r, r,  //
                                                                     r, r, r, r, r, r, r, r}));
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            ASSERT_EQ(panel.deviceContext().GetPixel(x, y), 0x0000FFu) << x << ", " << y;
        }
    }
}

TEST_F(ShapesAndCaptionsTest, AnOutlineOnTheWindowItselfShowsOnItsFace) {
    window->addShape({.name = "shpFrame", .left = 1, .top = 1, .width = 3, .height = 3});
    const uint32_t f = pixelOf(::GetSysColor(COLOR_BTNFACE));
    const uint32_t k = pixelOf(::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(printed(handleOf(*window), 5, 5), (std::vector<uint32_t>{f, f, f, f, f,  //
                                                                       f, k, k, k, f,  //
                                                                       f, k, f, k, f,  //
                                                                       f, k, k, k, f,  //
                                                                       f, f, f, f, f}));
}

TEST_F(ShapesAndCaptionsTest, ALabelSizedToItsTextFollowsItsCaption) {
    Label& zoom = window->addLabel({.name = "lblZoom", .left = 388, .top = 144, .autoSize = true});
    EXPECT_TRUE(zoom.autoSize());
    for (const char* caption : {"2.75", "0.5", "5"}) {
        zoom.setCaption(caption);
        const SIZE extent = textExtent(handleOf(zoom), caption);
        RECT client{};
        ::GetClientRect(handleOf(zoom), &client);
        EXPECT_EQ(std::vector<int32_t>({zoom.width(), zoom.height(), client.right, client.bottom}),
                  std::vector<int32_t>({extent.cx, extent.cy, extent.cx, extent.cy}))
            << caption;
    }
    Label& fixed = window->addLabel({.name = "lblCap", .width = 51, .height = 13, .caption = "x"});
    EXPECT_FALSE(fixed.autoSize());
    EXPECT_EQ(std::vector<int32_t>({fixed.width(), fixed.height()}),
              std::vector<int32_t>({51, 13}));
}

TEST_F(ShapesAndCaptionsTest, ACaptionWiderThanItsLabelStaysOnOneLineCutAtTheEdge) {
    // A font wider than the dialog's own, as a system without it substitutes one.
    Label& caption = window->addLabel({.name = "lblCaptionOpt6",
                                       .index = 1,
                                       .width = 51,
                                       .height = 13,
                                       .caption = "Draw Style",
                                       .font = {"Arial", 11}});
    HWND label = handleOf(caption);
    const int32_t afterFirstWord = textExtent(label, "Draw ").cx;
    ASSERT_LT(afterFirstWord + 2, 51);
    ASSERT_GT(textExtent(label, "Draw Style").cx, 51);

    // Wrapped, "Style" would go to a second line below the label's height and the rest of
    // the first line would stay empty; on one line its first letters fill it.
    const std::vector<uint32_t> pixels = printed(label, 51, 13);
    const uint32_t face = pixels[0];
    int32_t inked = 0;
    for (int32_t y = 0; y < 13; ++y) {
        for (int32_t x = afterFirstWord + 1; x < 51; ++x) {
            inked += pixels[static_cast<size_t>(y * 51 + x)] != face ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace zv
