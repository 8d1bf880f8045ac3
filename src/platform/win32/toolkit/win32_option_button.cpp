/*
 * Keeps a radio group exclusive in code: a user's click reaches command, which takes the same
 * setValue path as a selection made by the program, so either one raises Click when the button was
 * not yet selected.
 */
#include "platform/win32/toolkit/win32_option_button.h"

namespace zv {

Win32OptionButton::Win32OptionButton(const ControlDesign& design, HWND parent, HFONT font,
                                     const std::vector<Win32OptionButton*>& siblings)
    : Win32Control(design, createChildWindow("BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0, design,
                                             parent, font)),
      siblings_(siblings) {}

bool Win32OptionButton::value() const {
    return ::SendMessageA(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32OptionButton::setValue(bool selected) {
    if (!selected) {
        check(false);
        return;
    }
    if (value()) {
        return;
    }
    // The others are cleared before this button is checked, so the Click handler, called last,
    // finds the group settled.
    for (const Win32OptionButton* other : siblings_) {
        if (other != this && other->container() == container()) {
            other->check(false);
        }
    }
    check(true);
    click_(index());
}

void Win32OptionButton::command(WORD code) {
    // A BS_RADIOBUTTON window does not check itself when clicked, so the state has to be set here.
    if (code == BN_CLICKED) {
        setValue(true);
    }
}

void Win32OptionButton::check(bool on) const {
    ::SendMessageA(handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace zv
