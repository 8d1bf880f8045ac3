#pragma once

#include <string>
#include <utility>

#include "platform/offscreen/lifetime.h"
#include "platform/toolkit/control.h"

namespace zv {

// The data every off-screen control keeps, under the interface of its kind.
template <class Interface>
class OffscreenControl : public Interface {
  public:
    explicit OffscreenControl(ControlDesign design) : design_(std::move(design)) {}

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
    Lifetime lifetime_;
};

}  // namespace zv
