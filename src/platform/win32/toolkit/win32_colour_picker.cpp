/*
 * Opens the system's colour chooser from the stored properties and takes over the colour picked.
 * ChooseColorA blocks until the chooser closes, and titleHook runs within that call, reaching the
 * title through lCustData.
 */
#include "platform/win32/toolkit/win32_colour_picker.h"

#include "platform/toolkit/toolkit_errors.h"

namespace zv {

Win32ColourPicker::Win32ColourPicker(ControlDesign design, HWND owner)
    : DesignedControl(std::move(design)), owner_(owner) {}

void Win32ColourPicker::showColor() {
    CHOOSECOLORA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner_;
    choice.rgbResult = (flags_ & CC_RGBINIT) != 0 ? color_ : 0;
    choice.lpCustColors = customColours_.data();
    // The hook is called only with CC_ENABLEHOOK set, whatever flags the program chose.
    choice.Flags = static_cast<DWORD>(flags_) | CC_ENABLEHOOK;
    choice.lCustData = reinterpret_cast<LPARAM>(title_.c_str());
    choice.lpfnHook = titleHook;
    // The result is false for a cancel and for a chooser that failed to open; color_ keeps its
    // value in both cases.
    if (::ChooseColorA(&choice)) {
        color_ = choice.rgbResult;
    } else if (cancelError_) {
        raiseCancel();
    }
}

UINT_PTR CALLBACK Win32ColourPicker::titleHook(HWND chooser, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORA*>(lParam);
        const auto* title = reinterpret_cast<const char*>(choice->lCustData);
        if (*title != '\0') {
            ::SetWindowTextA(chooser, title);
        }
        // The chooser then sets the focus itself.
        return TRUE;
    }
    return FALSE;
}

}  // namespace zv
