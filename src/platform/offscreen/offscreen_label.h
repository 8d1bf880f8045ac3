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
    // Without fonts there is nothing to measure a caption with: a label sized to its text
    // keeps the size of its design, and whoever shows it sizes it in the font it shows.
    bool autoSize() const override { return design_.autoSize; }

    void userClick() { click_(index()); }

  private:
    Colour backColor_ = faceColour;
};

}  // namespace zv
