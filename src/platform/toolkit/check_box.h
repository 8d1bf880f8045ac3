#pragma once

#include <cstdint>
#include <functional>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

constexpr int32_t checkClear = 0;
constexpr int32_t checkTicked = 1;
constexpr int32_t checkGreyed = 2;

constexpr int32_t leftButton = 1;
constexpr int32_t rightButton = 2;

class CheckBox : public Control {
  public:
    virtual int32_t value() const = 0;
    // 0 clear, 1 ticked, 2 greyed; anything else is an invalid property value. Raises no
    // event.
    virtual void setValue(int32_t value) = 0;

    // Raised when a mouse button is released over the box, with that button (1 left,
    // 2 right); a left release toggles the box first.
    void onMouseUp(std::function<void(int32_t index, int32_t button)> handler) {
        mouseUp_.connect(std::move(handler));
    }

  protected:
    Event<int32_t, int32_t> mouseUp_;
};

}  // namespace zv
