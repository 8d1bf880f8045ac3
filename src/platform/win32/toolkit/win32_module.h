#pragma once

#include "platform/win32/toolkit/win32_headers.h"

namespace zv {

// The library (or program) this toolkit is linked into; its window classes belong to it.
HINSTANCE thisModule();

// Registers a window class of this module, once per name for the module's life.
void registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background);

}  // namespace zv
