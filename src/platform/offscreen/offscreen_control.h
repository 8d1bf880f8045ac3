#pragma once

#include "platform/offscreen/lifetime.h"
#include "platform/toolkit/designed_control.h"

namespace zv {

// The data every off-screen control keeps, under the interface of its kind.
template <class Interface>
class OffscreenControl : public DesignedControl<Interface> {
  public:
    using DesignedControl<Interface>::DesignedControl;

  protected:
    Lifetime lifetime_;
};

}  // namespace zv
