#pragma once

#include <string>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A STATIC window that paints its caption on its own background colour, on one line cut off
// at the label's right edge: a font wider than the dialog's own must not wrap a caption out
// of the label's height.
class Win32Label final : public Win32Control<Label> {
  public:
    Win32Label(const ControlDesign& design, HWND parent, HFONT font);
    ~Win32Label() override;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override;
    void setCaption(std::string caption) override;
    bool autoSize() const override { return design_.autoSize; }

  private:
    void command(WORD code) override;
    HBRUSH colour(HDC dc) override;
    // Gives a label sized to its text the size of its caption in its font.
    void fitCaption();

    HFONT font_;
    Colour backColor_;
    HBRUSH brush_;
};

}  // namespace zv
