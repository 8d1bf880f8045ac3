#pragma once

#include <string>
#include <utility>

#include "platform/toolkit/control.h"

namespace zv {

// What every control answers from its design, under the interface of its kind; the
// toolkits' controls build on it.
template <class Interface>
class DesignedControl : public Interface {
  public:
    explicit DesignedControl(ControlDesign design) : design_(std::move(design)) {}

    const std::string& name() const override { return design_.name; }
    int32_t index() const override { return design_.index; }
    int32_t left() const override { return design_.left; }
    int32_t top() const override { return design_.top; }
    int32_t width() const override { return design_.width; }
    int32_t height() const override { return design_.height; }
    std::string caption() const override { return design_.caption; }
    const Font& font() const override { return design_.font; }
    const Control* container() const override { return design_.container; }

  protected:
    ControlDesign design_;
};

}  // namespace zv
