#include "platform/win32/toolkit/win32_check_box.h"

#include "core/errors.h"

namespace zv {

Win32CheckBox::Win32CheckBox(const ControlDesign& design, HWND parent, HFONT font)
    : Win32Control(design,
                   createChildWindow("BUTTON", BS_3STATE | WS_TABSTOP, 0, design, parent, font)),
      buttonProcedure_(reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
          handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchReleases)))) {}

Win32CheckBox::~Win32CheckBox() {
    ::SetWindowLongPtrA(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure_));
}

int32_t Win32CheckBox::value() const {
    // The button's states BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE are 0, 1 and 2.
    return static_cast<int32_t>(::SendMessageA(handle(), BM_GETCHECK, 0, 0));
}

void Win32CheckBox::setValue(int32_t value) {
    if (value < checkClear || value > checkGreyed) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    ::SendMessageA(handle(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void Win32CheckBox::command(WORD code) {
    if (code == BN_CLICKED) {
        ::SendMessageA(handle(), BM_SETCHECK, value() == checkTicked ? BST_UNCHECKED : BST_CHECKED,
                       0);
    }
}

LRESULT CALLBACK Win32CheckBox::watchReleases(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // Installed after the window was tied to its control and removed before they part.
    auto& self = static_cast<Win32CheckBox&>(*Win32Child::of(window));
    // The button handles the release first: a left one toggles the box through command.
    const LRESULT result =
        ::CallWindowProcA(self.buttonProcedure_, window, message, wParam, lParam);
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        const int32_t button = message == WM_LBUTTONUP ? leftButton : rightButton;
        fromMessage([&] { self.mouseUp_(self.index(), button); });
    }
    return result;
}

}  // namespace zv
