/*
 * Keeps a picture's pixels in an off-screen surface and copies them to the child window whenever
 * that window has to paint. Drawing and clearing change the surface, and changed() follows each
 * clear or resize made here. The three size setters meet in resizeTo, which keeps surface and
 * window the same size and raises Resize last. Outlines are added only on the way to the target,
 * after the copy.
 */
#include "platform/win32/toolkit/win32_picture.h"

#include <algorithm>
#include <stdexcept>

#include "core/numeric.h"
#include "platform/offscreen/offscreen_colours.h"
#include "platform/toolkit/picture_size.h"
#include "platform/win32/toolkit/win32_module.h"

namespace zv {
namespace {

constexpr const char* viewClass = "zymvis.picture";

HWND newView(const ControlDesign& design, HWND parent, WNDPROC procedure) {
    // The static's initialiser runs once per process, so the class is registered by the first
    // picture and reused by later ones; the comma expression merely gives the call a value to
    // store.
    static const bool registered = (registerWindowClass(viewClass, procedure, nullptr), true);
    static_cast<void>(registered);
    return createChildWindow(viewClass, WS_CLIPCHILDREN, 0, design, parent, nullptr);
}

}  // namespace

Win32Picture::Win32Picture(const ControlDesign& design, HWND parent, Colour backColor)
    : Win32Control(design, newView(design, parent, viewProcedure)),
      surface_(std::max(design.width, 0), std::max(design.height, 0), handle()),
      backColor_(checkedColour(backColor)) {
    fill(backColor_);
}

void Win32Picture::setWidth(double pixels) {
    resizeTo(pictureSide(pixels), surface_.height());
}

void Win32Picture::setHeight(double pixels) {
    resizeTo(surface_.width(), pictureSide(pixels));
}

void Win32Picture::setSize(double width, double height) {
    const int32_t newHeight = pictureSide(height);
    resizeTo(pictureSide(width), newHeight);
}

// The surface is resized first because that step can fail: a runtime_error becomes OutOfMemory
// while the window still has its old size. Resize is raised last, so its handler reads the new
// size from both. Setting the current size again returns early and raises nothing.
void Win32Picture::resizeTo(int32_t width, int32_t height) {
    if (width == surface_.width() && height == surface_.height()) {
        return;
    }
    checkPictureArea(width, height);
    try {
        surface_.resize(width, height, backColor_);
    } catch (const std::runtime_error&) {
        raise(ErrorNumber::OutOfMemory);
    }
    ::SetWindowPos(handle(), nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.changed();
    resize_();
}

void Win32Picture::setBackColor(Colour colour) {
    backColor_ = checkedColour(colour);
    fill(backColor_);
}

void Win32Picture::cls() {
    fill(backColor_);
}

void Win32Picture::fill(Colour colour) {
    surface_.clear(colour);
    surface_.changed();
}

void Win32Picture::paintFrom(HWND view, HDC target) {
    if (const auto* picture = dynamic_cast<Win32Picture*>(Win32Child::of(view))) {
        ::BitBlt(target, 0, 0, picture->surface_.width(), picture->surface_.height(),
                 picture->surface_.hdc(), 0, 0, SRCCOPY);
        picture->outlines_.paint(target);
    }
}

LRESULT CALLBACK Win32Picture::viewProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    LRESULT result = 0;
    // Controls notify their parent window, and this view is the parent of those standing in the
    // picture, so their messages are offered to them before the view's own handling.
    if (forwardToChild(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_ERASEBKGND:
            // The whole window is painted from the surface.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint and EndPaint run even when paintFrom finds no picture; without them the
            // area would stay invalid and WM_PAINT would keep coming.
            paintFrom(window, ::BeginPaint(window, &paint));
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            // Whoever asks for the window's picture (a printout, an animation) gets the
            // surface as well.
            paintFrom(window, reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace zv
