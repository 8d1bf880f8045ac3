#include "platform/win32/toolkit/win32_combo_box.h"

#include "core/errors.h"

namespace zv {
namespace {

// The window spans the closed box and its dropped list, a row of the box's height an entry.
ControlDesign withList(ControlDesign design, size_t entries) {
    design.height += design.height * static_cast<int32_t>(entries);
    return design;
}

}  // namespace

Win32ComboBox::Win32ComboBox(const ControlDesign& design, HWND parent, HFONT font,
                             const std::vector<std::string>& items)
    : Win32Control(design, createChildWindow("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                             0, withList(design, items.size()), parent, font)) {
    for (const std::string& item : items) {
        if (::SendMessageA(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())) < 0) {
            raise(ErrorNumber::OutOfMemory);
        }
    }
}

int32_t Win32ComboBox::listCount() const {
    return static_cast<int32_t>(::SendMessageA(handle(), CB_GETCOUNT, 0, 0));
}

std::string Win32ComboBox::list(int32_t position) const {
    if (position < 0 || position >= listCount()) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    std::string text(static_cast<size_t>(::SendMessageA(handle(), CB_GETLBTEXTLEN,
                                                        static_cast<WPARAM>(position), 0)),
                     '\0');
    // The window writes the terminating NUL behind the text, which the string holds.
    ::SendMessageA(handle(), CB_GETLBTEXT, static_cast<WPARAM>(position),
                   reinterpret_cast<LPARAM>(text.data()));
    return text;
}

int32_t Win32ComboBox::listIndex() const {
    return static_cast<int32_t>(::SendMessageA(handle(), CB_GETCURSEL, 0, 0));
}

void Win32ComboBox::setListIndex(int32_t position) {
    if (position < -1 || position >= listCount()) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    // The window reports no selection the program makes, so the click is raised here.
    ::SendMessageA(handle(), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    click_(index());
}

void Win32ComboBox::command(WORD code) {
    if (code == CBN_SELCHANGE) {
        click_(index());
    }
}

}  // namespace zv
