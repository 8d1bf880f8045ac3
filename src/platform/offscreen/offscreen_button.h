/*
 * Raises a button's click event, with the control's index, when the user's click is acted out.
 */
#pragma once

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/button.h"

namespace zv {

class OffscreenButton final : public OffscreenControl<Button> {
  public:
    using OffscreenControl::OffscreenControl;

    void userClick() { click_(index()); }
};

}  // namespace zv
