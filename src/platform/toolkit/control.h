#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/font.h"

namespace zv {

// The index of a control that is not an element of a control array.
constexpr int32_t noIndex = -1;

class Control;

// What a dialog says about a control when it creates it. Positions and sizes are pixels
// relative to the container, which is the window's client area when `container` is null.
struct ControlDesign {
    std::string name{};
    int32_t index = noIndex;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string caption{};
    Font font{};
    const Control* container = nullptr;
    // A label that takes the size of its caption in its font, whenever the caption changes;
    // its design width and height are then ignored.
    bool autoSize = false;
};

// What every control answers. Events carry the index of the control that raised them, so
// one handler can serve a whole control array.
class Control {
  public:
    virtual ~Control() = default;

    virtual const std::string& name() const = 0;
    virtual int32_t index() const = 0;
    virtual int32_t left() const = 0;
    virtual int32_t top() const = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    virtual std::string caption() const = 0;
    virtual const Font& font() const = 0;
    virtual const Control* container() const = 0;
};

}  // namespace zv
