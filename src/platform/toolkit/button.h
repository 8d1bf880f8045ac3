/*
 * Takes click handlers from callers into an event that only the class and its subclasses can
 * reach.
 */
#pragma once

#include <functional>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

class Button : public Control {
  public:
    void onClick(std::function<void(int32_t index)> handler) { click_.connect(std::move(handler)); }

  protected:
    Event<int32_t> click_;
};

}  // namespace zv
