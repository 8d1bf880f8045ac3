/*
 * Holds a colour picker's settings as plain values until showColor reads them.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/colour_picker.h"

namespace zv {

class OffscreenToolkit;

// Asks the toolkit's colour answer when shown.
class OffscreenColourPicker final : public OffscreenControl<ColourPicker> {
  public:
    // Only a reference to the toolkit is kept, so the toolkit must outlive the picker.
    OffscreenColourPicker(const ControlDesign& design, const OffscreenToolkit& toolkit)
        : OffscreenControl(design), toolkit_(toolkit) {}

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
    const OffscreenToolkit& toolkit_;
    std::string title_;
    // Read when the picker is shown: CC_RGBINIT decides whether color_ goes into the request as
    // the starting colour.
    int32_t flags_ = 0;
    bool cancelError_ = false;
    // Changed by setColor and by a confirmed answer, so after a cancel the earlier colour can
    // still be read.
    Colour color_ = 0;
};

}  // namespace zv
