#pragma once

// What the tests of the Windows toolkit share: the windows behind controls, and the user's
// messages sent to them.

#include "platform/win32/toolkit/win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/toolkit/win32_toolkit.h"

namespace zv {

inline HWND handleOf(Control& control) {
    return dynamic_cast<Win32Child&>(control).handle();
}

inline HWND handleOf(DialogWindow& window) {
    return dynamic_cast<Win32Window&>(window).handle();
}

// Sends a notification to the window the control stands in, as the control sends it.
inline void notifyParent(Control& control, UINT message, WPARAM wParam) {
    HWND child = handleOf(control);
    ::SendMessageA(::GetParent(child), message, wParam, reinterpret_cast<LPARAM>(child));
}

// Keys pressed and released over a focused control.
inline void pressKey(HWND window, WPARAM key) {
    ::SendMessageA(window, WM_KEYDOWN, key, 1);
    ::SendMessageA(window, WM_KEYUP, key, 0xC0000001);
}

inline void typeInto(HWND window, std::string_view characters) {
    for (const char c : characters) {
        ::SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

// Dispatches what the calling thread's queue holds, at most `limit` messages, so that a
// window that keeps posting cannot hold a test.
inline void pumpMessages(int limit = 1000) {
    MSG message;
    for (int i = 0; i < limit && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// One window to put controls on, and the events they raised. It stays hidden: the controls
// take the user's messages all the same, and without a window manager the display takes its
// time over every window shown.
class Win32ToolkitTest : public ::testing::Test {
  protected:
    using Events = std::vector<std::string>;

    ~Win32ToolkitTest() override {
        window.reset();
        pumpMessages();
    }

    void note(std::string event) { events.push_back(std::move(event)); }

    std::unique_ptr<DialogWindow> window = win32Toolkit().createWindow(
        {.caption = "Controls", .clientWidth = 400, .clientHeight = 300});
    Events events;
};

}  // namespace zv
