#include "platform/win32/toolkit/win32_module.h"

#include <stdexcept>
#include <string>

namespace zv {

HINSTANCE thisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

void registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = thisModule();
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (::RegisterClassExA(&windowClass) != 0) {
        return;
    }
    // The system keeps a library's classes when the library goes; a class left by an
    // earlier load of this library points into code that is gone, so it makes way.
    if (::GetLastError() == ERROR_CLASS_ALREADY_EXISTS &&
        ::UnregisterClassA(name, windowClass.hInstance) && ::RegisterClassExA(&windowClass) != 0) {
        return;
    }
    throw std::runtime_error(std::string("cannot register the window class ") + name);
}

}  // namespace zv
