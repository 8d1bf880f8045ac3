#pragma once

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/check_box.h"

namespace zv {

class OffscreenCheckBox final : public OffscreenControl<CheckBox> {
  public:
    using OffscreenControl::OffscreenControl;

    int32_t value() const override { return value_; }
    void setValue(int32_t value) override;

    // A mouse button released over the box: the left button toggles it, then MouseUp
    // follows for any button.
    void userMouseUp(int32_t button);
    // The space bar: the box toggles and no MouseUp follows.
    void userSpace() { toggle(); }

  private:
    // A ticked box clears; a clear or greyed one becomes ticked.
    void toggle() { value_ = value_ == checkTicked ? checkClear : checkTicked; }

    int32_t value_ = checkClear;
};

}  // namespace zv
