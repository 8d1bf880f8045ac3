#pragma once

#include <utility>

#include "platform/toolkit/designed_control.h"
#include "platform/win32/toolkit/win32_headers.h"

namespace zv {

// A control with a window of its own. The window notifies its parent, the dialog or a
// picture serving as a container, whose window procedure hands the notification on to the
// control through forwardToChild.
class Win32Child {
  public:
    virtual ~Win32Child();
    Win32Child(const Win32Child&) = delete;
    Win32Child& operator=(const Win32Child&) = delete;

    HWND handle() const { return window_; }

    // The control whose window this is, or null.
    static Win32Child* of(HWND window);

  protected:
    explicit Win32Child(HWND window);

    // WM_COMMAND with one of the window's notification codes. This and scroll run the
    // handlers of the events they raise through fromMessage.
    virtual void command(WORD) {}
    // WM_HSCROLL with its request and thumb position.
    virtual void scroll(WORD, int16_t) {}
    // WM_CTLCOLORSTATIC: the brush to paint the background with, null for the default.
    virtual HBRUSH colour(HDC) { return nullptr; }

  private:
    friend bool forwardToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND window_;
};

// Hands a notification from a child window to its control; false when the message is none,
// or comes from a window that is no control.
bool forwardToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Runs a handler that a message raised. Nobody is there to hear of its failure, and no
// exception may cross the system's code that called the window procedure.
template <class F>
void fromMessage(F handler) {
    try {
        handler();
    } catch (...) {
    }
}

// A child window of `parent` for `design`, in front of the windows created before it, with
// `font`; throws std::runtime_error when the system refuses it.
HWND createChildWindow(const char* className, DWORD style, DWORD extendedStyle,
                       const ControlDesign& design, HWND parent, HFONT font);

// The data every windowed control keeps, under the interface of its kind.
template <class Interface>
class Win32Control : public DesignedControl<Interface>, public Win32Child {
  public:
    Win32Control(ControlDesign design, HWND window)
        : DesignedControl<Interface>(std::move(design)), Win32Child(window) {}
};

}  // namespace zv
