#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

// A selection-only drop-down list.
class ComboBox : public Control {
  public:
    virtual int32_t listCount() const = 0;
    // The text at `position`; a position outside the list is an invalid property value.
    virtual std::string list(int32_t position) const = 0;

    // The selected position, -1 when nothing is selected.
    virtual int32_t listIndex() const = 0;
    // Selects `position` (-1 selects nothing) and raises Click, also when the position is
    // the one already selected. Any other position outside the list is an invalid property
    // value (380) and selects nothing new.
    virtual void setListIndex(int32_t position) = 0;

    void onClick(std::function<void(int32_t index)> handler) { click_.connect(std::move(handler)); }

  protected:
    Event<int32_t> click_;
};

}  // namespace zv
