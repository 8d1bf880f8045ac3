#pragma once

#include <memory>
#include <vector>

#include "platform/offscreen/lifetime.h"
#include "platform/win32/toolkit/win32_fonts.h"
#include "platform/win32/toolkit/win32_option_button.h"
#include "platform/win32/toolkit/win32_picture.h"

namespace zv {

// A top-level window of its own class; it shows without blocking anybody, and its close box
// raises CloseBox instead of destroying it.
class Win32Window final : public DialogWindow {
  public:
    explicit Win32Window(WindowDesign design);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return window_; }

    const WindowDesign& design() const override { return design_; }
    void show() override;
    void hide() override;
    bool visible() const override;

    PictureSurface& addPicture(const ControlDesign& design, Colour backColor) override;
    Label& addLabel(const ControlDesign& design) override;
    ComboBox& addComboBox(const ControlDesign& design, std::vector<std::string> items) override;
    CheckBox& addCheckBox(const ControlDesign& design) override;
    OptionButton& addOptionButton(const ControlDesign& design) override;
    ScrollBar& addScrollBar(const ControlDesign& design, const ScrollRange& range) override;
    TextBox& addTextBox(const ControlDesign& design, int32_t maxLength) override;
    Button& addButton(const ControlDesign& design) override;
    ColourPicker& addColourPicker(const ControlDesign& design) override;
    Shape& addShape(const ControlDesign& design) override;
    void finishCreation() override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    template <class C, class... Args>
    C& add(Args&&... args);
    // The window a control stands in: its container's, or this one's.
    HWND parentFor(const ControlDesign& design) const;
    // The picture `design` stands in, or null for the client area.
    Win32Picture* containerOf(const ControlDesign& design) const;

    WindowDesign design_;
    HWND window_;
    Win32Fonts fonts_;
    // From back to front; the controls inside a container come after it.
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Win32Picture*> pictures_;
    std::vector<Win32OptionButton*> options_;
    // The shapes standing directly on the window's client area.
    Win32Outlines outlines_;
    Lifetime lifetime_;
};

}  // namespace zv
