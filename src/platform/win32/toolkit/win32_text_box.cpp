#include "platform/win32/toolkit/win32_text_box.h"

#include <utility>

namespace zv {

Win32TextBox::Win32TextBox(const ControlDesign& design, HWND parent, HFONT font, int32_t maxLength)
    : Win32Control(design, createChildWindow("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                             design, parent, font)),
      maxLength_(maxLength) {
    ::SendMessageA(handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
}

std::string Win32TextBox::text() const {
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(handle())), '\0');
    // The window writes the terminating NUL behind the text, which the string holds.
    text.resize(static_cast<size_t>(
        ::GetWindowTextA(handle(), text.data(), static_cast<int>(text.size()) + 1)));
    return text;
}

void Win32TextBox::setText(std::string text) {
    // The window reports no setting of the same text, so Change is raised here, once for
    // every setting, and a failing handler reaches the caller.
    settingText_ = true;
    ::SetWindowTextA(handle(), text.c_str());
    settingText_ = false;
    shown_ = std::move(text);
    change_(index());
}

int32_t Win32TextBox::getWindowLong(int32_t which) const {
    return static_cast<int32_t>(::GetWindowLongA(handle(), which));
}

int32_t Win32TextBox::setWindowLong(int32_t which, int32_t value) {
    return static_cast<int32_t>(::SetWindowLongA(handle(), which, value));
}

void Win32TextBox::refresh() {
    ::InvalidateRect(handle(), nullptr, TRUE);
    ::UpdateWindow(handle());
}

void Win32TextBox::command(WORD code) {
    if (code != EN_CHANGE || settingText_) {
        return;
    }
    std::string now = text();
    if (now != shown_) {
        shown_ = std::move(now);
        change_(index());
    }
}

}  // namespace zv
