/*
 * Draws each shape as a thin frame just inside its rectangle, on the device context its container
 * is painting.
 */
#include "platform/win32/toolkit/win32_shape.h"

namespace zv {

void Win32Shape::paint(HDC dc) const {
    const RECT outline{left(), top(), left() + width(), top() + height()};
    ::FrameRect(dc, &outline, ::GetSysColorBrush(COLOR_WINDOWTEXT));
}

void Win32Outlines::paint(HDC dc) const {
    for (const Win32Shape* shape : shapes_) {
        shape->paint(dc);
    }
}

}  // namespace zv
