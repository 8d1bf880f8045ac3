/*
 * Ties each control to its window through a window property and routes the parent's messages back
 * to it. The window is created first and then handed to the Win32Child constructor, so
 * notifications sent during creation find no control yet. Later ones go from the parent's window
 * procedure through forwardToChild to command, scroll or colour.
 */
#include "platform/win32/toolkit/win32_child.h"

#include <stdexcept>

#include "platform/win32/toolkit/win32_module.h"

namespace zv {
namespace {

// The window property that leads from a control's window to its control.
constexpr const char* controlProperty = "zymvis.control";

}  // namespace

// The stored pointer is the Win32Child part of the control, the very type that of() casts back to.
// Win32Control has this class as its second base, so a pointer to the whole control could differ.
Win32Child::Win32Child(HWND window) : window_(window) {
    ::SetPropA(window_, controlProperty, this);
}

Win32Child::~Win32Child() {
    // Detached first: what the window still says while it goes reaches no half-destroyed
    // control.
    ::RemovePropA(window_, controlProperty);
    ::DestroyWindow(window_);
}

Win32Child* Win32Child::of(HWND window) {
    return window == nullptr ? nullptr
                             : static_cast<Win32Child*>(::GetPropA(window, controlProperty));
}

bool forwardToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_COMMAND && message != WM_HSCROLL && message != WM_CTLCOLORSTATIC) {
        return false;
    }
    // These three messages carry the child's handle in lParam. A WM_COMMAND from a menu or
    // accelerator has 0 there, which gives null and so counts as not handled.
    Win32Child* child = Win32Child::of(reinterpret_cast<HWND>(lParam));
    if (child == nullptr) {
        return false;
    }
    switch (message) {
        case WM_COMMAND:
            fromMessage([&] { child->command(HIWORD(wParam)); });
            result = 0;
            return true;
        case WM_HSCROLL:
            // HIWORD is unsigned; the cast restores negative thumb positions, so 0xFFFF arrives as
            // -1.
            fromMessage(
                [&] { child->scroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam))); });
            result = 0;
            return true;
        default: {
            // This call is not wrapped in fromMessage, so an override of colour must not throw.
            HBRUSH brush = child->colour(reinterpret_cast<HDC>(wParam));
            result = reinterpret_cast<LRESULT>(brush);
            return brush != nullptr;
        }
    }
}

HWND createChildWindow(const char* className, DWORD style, DWORD extendedStyle,
                       const ControlDesign& design, HWND parent, HFONT font) {
    HWND window =
        ::CreateWindowExA(extendedStyle, className, design.caption.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, design.left, design.top,
                          design.width, design.height, parent, nullptr, thisModule(), nullptr);
    if (window == nullptr) {
        throw std::runtime_error(std::string("cannot create a ") + className + " window");
    }
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

}  // namespace zv
