/*
 * Keeps a STATIC window's text, size and background in step with the label's properties. The
 * background takes effect when the window asks for its colours: WM_CTLCOLORSTATIC reaches colour,
 * which answers with the current brush. A change of caption also measures the label anew if it
 * sizes itself.
 */
#include "platform/win32/toolkit/win32_label.h"

#include <utility>

#include "platform/offscreen/offscreen_colours.h"

namespace zv {

Win32Label::Win32Label(const ControlDesign& design, HWND parent, HFONT font)
    : Win32Control(design, createChildWindow("STATIC", SS_LEFTNOWORDWRAP | SS_NOTIFY, 0, design,
                                             parent, font)),
      font_(font),
      backColor_(::GetSysColor(COLOR_BTNFACE)),
      brush_(::CreateSolidBrush(backColor_)) {
    fitCaption();
}

Win32Label::~Win32Label() {
    ::DeleteObject(brush_);
}

void Win32Label::setBackColor(Colour colour) {
    // Made before the old brush is deleted, so a failure leaves the label with its previous colour
    // and a valid brush.
    HBRUSH brush = ::CreateSolidBrush(checkedColour(colour));
    if (brush == nullptr) {
        raise(ErrorNumber::OutOfMemory);
    }
    ::DeleteObject(std::exchange(brush_, brush));
    backColor_ = colour;
    ::InvalidateRect(handle(), nullptr, TRUE);
}

void Win32Label::setCaption(std::string caption) {
    design_.caption = std::move(caption);
    ::SetWindowTextA(handle(), design_.caption.c_str());
    fitCaption();
}

void Win32Label::fitCaption() {
    if (!design_.autoSize) {
        return;
    }
    HDC dc = ::GetDC(handle());
    // A fresh device context holds the system font, so measuring without this would give the wrong
    // extent.
    HGDIOBJ previous = ::SelectObject(dc, font_);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, design_.caption.c_str(), static_cast<int>(design_.caption.size()),
                            &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(handle(), dc);
    design_.width = extent.cx;
    design_.height = extent.cy;
    ::SetWindowPos(handle(), nullptr, 0, 0, extent.cx, extent.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Label::command(WORD code) {
    // The window sends this code because it was created with SS_NOTIFY.
    if (code == STN_CLICKED) {
        click_(index());
    }
}

HBRUSH Win32Label::colour(HDC dc) {
    ::SetBkColor(dc, backColor_);
    // The label still owns the brush; SetBkColor covers only the area behind the text.
    return brush_;
}

}  // namespace zv
