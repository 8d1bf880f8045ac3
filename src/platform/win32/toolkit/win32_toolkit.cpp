#include "platform/win32/toolkit/win32_toolkit.h"

#include "platform/win32/toolkit/win32_window.h"

namespace zv {

std::unique_ptr<DialogWindow> Win32Toolkit::createWindow(const WindowDesign& design) {
    return std::make_unique<Win32Window>(design);
}

void Win32Toolkit::initCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
}

Win32Toolkit& win32Toolkit() {
    // Never destroyed: dialogs of the main thread are destroyed at process exit, possibly
    // after static objects.
    static Win32Toolkit& toolkit = *new Win32Toolkit;
    return toolkit;
}

}  // namespace zv
