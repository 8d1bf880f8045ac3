#pragma once

#include <cstdint>
#include <functional>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

struct ScrollRange {
    int32_t min = 0;
    int32_t max = 32767;
    int32_t smallChange = 1;
    int32_t largeChange = 1;
};

// A horizontal scroll bar; a new one stands at `min`.
class ScrollBar : public Control {
  public:
    virtual int32_t min() const = 0;
    virtual int32_t max() const = 0;
    virtual int32_t smallChange() const = 0;
    virtual int32_t largeChange() const = 0;

    virtual int32_t value() const = 0;
    // Moves the thumb, raising Change when the value changes. A value outside min to max is
    // an invalid property value.
    virtual void setValue(int32_t value) = 0;

    // Change: the value changed by the program, the arrows, the track, the keyboard or at the
    // end of a drag. Scroll: every position reported while the thumb is dragged.
    void onChange(std::function<void(int32_t index)> handler) {
        change_.connect(std::move(handler));
    }
    void onScroll(std::function<void(int32_t index)> handler) {
        scroll_.connect(std::move(handler));
    }

  protected:
    Event<int32_t> change_;
    Event<int32_t> scroll_;
};

}  // namespace zv
