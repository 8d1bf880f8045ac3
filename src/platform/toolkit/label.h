#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/colour.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

// A caption on a background colour; the colour labels of the dialogs show their colour
// this way. A new label has the platform's face colour.
class Label : public Control {
  public:
    virtual Colour backColor() const = 0;
    // A value above 0x00FFFFFF is an invalid property value.
    virtual void setBackColor(Colour colour) = 0;
    virtual void setCaption(std::string caption) = 0;
    // Whether the label takes the size of its caption (ControlDesign::autoSize).
    virtual bool autoSize() const = 0;

    void onClick(std::function<void(int32_t index)> handler) { click_.connect(std::move(handler)); }

  protected:
    Event<int32_t> click_;
};

}  // namespace zv
