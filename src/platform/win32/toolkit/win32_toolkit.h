#pragma once

#include <memory>

#include "platform/toolkit/toolkit.h"

namespace zv {

// Real windows and controls of the system, for the Windows plug-in libraries.
class Win32Toolkit final : public Toolkit {
  public:
    std::unique_ptr<DialogWindow> createWindow(const WindowDesign& design) override;
    void initCommonControls() override;
};

// The Windows toolkit of the process.
Win32Toolkit& win32Toolkit();

}  // namespace zv
