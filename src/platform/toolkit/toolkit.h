#pragma once

#include <memory>

#include "platform/toolkit/dialog_window.h"

namespace zv {

// The factory behind which a form toolkit plugs in: the off-screen one (tests, our Linux
// host) or real windows.
class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // A new hidden window with no controls.
    virtual std::unique_ptr<DialogWindow> createWindow(const WindowDesign& design) = 0;
    // Makes the platform's common controls usable; nothing to do where there are none.
    virtual void initCommonControls() = 0;
};

}  // namespace zv
