#pragma once

#include <functional>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

// One choice of a group: the option buttons of one container in one window. Selecting one
// clears the others of its group.
class OptionButton : public Control {
  public:
    virtual bool value() const = 0;
    // True selects the button and raises Click if it was not selected; false clears it and
    // leaves the group with no selection.
    virtual void setValue(bool selected) = 0;

    void onClick(std::function<void(int32_t index)> handler) { click_.connect(std::move(handler)); }

  protected:
    Event<int32_t> click_;
};

}  // namespace zv
