#pragma once

#include <vector>

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/option_button.h"

namespace zv {

class OffscreenOptionButton final : public OffscreenControl<OptionButton> {
  public:
    // `siblings` lists every option button of the window, this one included; those with the
    // same container form its group.
    OffscreenOptionButton(const ControlDesign& design,
                          const std::vector<OffscreenOptionButton*>& siblings);

    bool value() const override { return value_; }
    void setValue(bool selected) override;

    void userClick() { setValue(true); }

  private:
    const std::vector<OffscreenOptionButton*>& siblings_;
    bool value_ = false;
};

}  // namespace zv
