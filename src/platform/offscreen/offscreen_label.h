#pragma once

#include <string>
#include <utility>

#include "platform/offscreen/offscreen_colours.h"
#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/label.h"

namespace zv {

class OffscreenLabel final : public OffscreenControl<Label> {
  public:
    using OffscreenControl::OffscreenControl;

    Colour backColor() const override { return backColor_; }
    void setBackColor(Colour colour) override { backColor_ = checkedColour(colour); }
    void setCaption(std::string caption) override { design_.caption = std::move(caption); }

    void userClick() { click_(index()); }

  private:
    Colour backColor_ = faceColour;
};

}  // namespace zv
