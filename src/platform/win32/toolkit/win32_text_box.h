#pragma once

#include <string>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A one-line EDIT window; its maximum length limits typing only, as the system's limit does.
class Win32TextBox final : public Win32Control<TextBox> {
  public:
    Win32TextBox(const ControlDesign& design, HWND parent, HFONT font, int32_t maxLength);

    std::string text() const override;
    void setText(std::string text) override;
    int32_t maxLength() const override { return maxLength_; }
    int32_t getWindowLong(int32_t which) const override;
    int32_t setWindowLong(int32_t which, int32_t value) override;
    void refresh() override;

  private:
    void command(WORD code) override;

    int32_t maxLength_;
    // While the program sets the text, the window's own change report is not the user's.
    bool settingText_ = false;
    // The text the last Change showed: the window also reports a character it refused.
    std::string shown_;
};

}  // namespace zv
