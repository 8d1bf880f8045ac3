#pragma once

#include <string>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A STATIC window that paints its caption on its own background colour.
class Win32Label final : public Win32Control<Label> {
  public:
    Win32Label(const ControlDesign& design, HWND parent, HFONT font);
    ~Win32Label() override;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override;
    void setCaption(std::string caption) override;

  private:
    void command(WORD code) override;
    HBRUSH colour(HDC dc) override;

    Colour backColor_;
    HBRUSH brush_;
};

}  // namespace zv
