#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/toolkit/designed_control.h"
#include "platform/win32/toolkit/win32_headers.h"

namespace zv {

// The system's colour chooser, owned by the dialog window; it has no window while closed.
class Win32ColourPicker final : public DesignedControl<ColourPicker> {
  public:
    Win32ColourPicker(ControlDesign design, HWND owner);

    std::string dialogTitle() const override { return title_; }
    void setDialogTitle(std::string title) override { title_ = std::move(title); }
    int32_t flags() const override { return flags_; }
    void setFlags(int32_t flags) override { flags_ = flags; }
    bool cancelError() const override { return cancelError_; }
    void setCancelError(bool on) override { cancelError_ = on; }
    Colour color() const override { return color_; }
    void setColor(Colour colour) override { color_ = colour; }
    void showColor() override;

  private:
    // Gives the chooser its title as it opens.
    static UINT_PTR CALLBACK titleHook(HWND chooser, UINT message, WPARAM, LPARAM lParam);

    HWND owner_;
    std::string title_;
    int32_t flags_ = 0;
    bool cancelError_ = false;
    Colour color_ = 0;
    // The chooser's custom colours, kept from one showing to the next.
    std::array<COLORREF, 16> customColours_{};
};

}  // namespace zv
