/*
 * Turns the BN_CLICKED notification of a push button window into the control's click event, raised
 * with the control's index; other notification codes are ignored.
 */
#pragma once

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

class Win32Button final : public Win32Control<Button> {
  public:
    Win32Button(const ControlDesign& design, HWND parent, HFONT font)
        : Win32Control(design, createChildWindow("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, design,
                                                 parent, font)) {}

  private:
    void command(WORD code) override {
        if (code == BN_CLICKED) {
            click_(index());
        }
    }
};

}  // namespace zv
