#pragma once

#include <vector>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A radio BUTTON window whose group the toolkit keeps: the option buttons of one container.
class Win32OptionButton final : public Win32Control<OptionButton> {
  public:
    // `siblings` lists every option button of the window, this one included; those with the
    // same container form its group.
    Win32OptionButton(const ControlDesign& design, HWND parent, HFONT font,
                      const std::vector<Win32OptionButton*>& siblings);

    bool value() const override;
    void setValue(bool selected) override;

  private:
    void command(WORD code) override;
    void check(bool on) const;

    const std::vector<Win32OptionButton*>& siblings_;
};

}  // namespace zv
