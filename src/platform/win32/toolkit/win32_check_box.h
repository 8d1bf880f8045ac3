#pragma once

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A three-state BUTTON window that toggles the way the interface says (ticked to clear,
// clear or greyed to ticked) and raises MouseUp after the release that toggled it.
class Win32CheckBox final : public Win32Control<CheckBox> {
  public:
    Win32CheckBox(const ControlDesign& design, HWND parent, HFONT font);
    ~Win32CheckBox() override;

    int32_t value() const override;
    void setValue(int32_t value) override;

  private:
    // Stands in front of the button's own procedure, to see the mouse releases its parent
    // never hears of.
    static LRESULT CALLBACK watchReleases(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The click the button reports for a left release over it and for the space bar.
    void command(WORD code) override;

    WNDPROC buttonProcedure_;
};

}  // namespace zv
