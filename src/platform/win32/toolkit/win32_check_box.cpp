#include "platform/win32/toolkit/win32_check_box.h"

#include "core/errors.h"

namespace zv {

Win32CheckBox::Win32CheckBox(const ControlDesign& design, HWND parent, HFONT font)
    : Win32Control(design,
                   createChildWindow("BUTTON", BS_3STATE | WS_TABSTOP, 0, design, parent, font)) {
    ::SetWindowSubclass(handle(), buttonProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

Win32CheckBox::~Win32CheckBox() {
    ::RemoveWindowSubclass(handle(), buttonProcedure, 0);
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

LRESULT CALLBACK Win32CheckBox::buttonProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR box) {
    // The button handles the release first: a left one toggles the box through command.
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        auto& self = *reinterpret_cast<Win32CheckBox*>(box);
        const int32_t button = message == WM_LBUTTONUP ? leftButton : rightButton;
        fromMessage([&] { self.mouseUp_(self.index(), button); });
    }
    return result;
}

}  // namespace zv
