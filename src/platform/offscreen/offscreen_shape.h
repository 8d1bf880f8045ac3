#pragma once

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/shape.h"

namespace zv {

// An outline among the window's controls; whoever shows the window draws it.
class OffscreenShape final : public OffscreenControl<Shape> {
  public:
    using OffscreenControl::OffscreenControl;
};

}  // namespace zv
