/*
 * Models a dialog window without a screen: showing and hiding only set a flag, and controls are
 * kept in memory. controls_ owns them, while pictures_ and options_ point at some of the same
 * objects for work on those kinds alone. The add methods fill these lists, and finishCreation then
 * goes through the pictures.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/offscreen/offscreen_option_button.h"
#include "platform/offscreen/offscreen_picture.h"
#include "platform/toolkit/dialog_window.h"

namespace zv {

class OffscreenToolkit;

class OffscreenWindow final : public DialogWindow {
  public:
    OffscreenWindow(const OffscreenToolkit& toolkit, WindowDesign design);

    const WindowDesign& design() const override { return design_; }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    bool visible() const override { return visible_; }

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
    // Raises a Resize for every picture on each call, so it belongs once, after the pictures are
    // added.
    void finishCreation() override;

    // The controls from back to front, for a panel that shows them.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // The user clicks the close box; the handler may destroy this window.
    void userCloseBox() { closeBox_(); }

  private:
    // Defined in the .cpp, so it can be used only there.
    template <class C, class... Args>
    C& add(Args&&... args);

    // Handed on to colour pickers as a reference; it must outlive the window.
    const OffscreenToolkit& toolkit_;
    WindowDesign design_;
    bool visible_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<OffscreenPicture*> pictures_;
    // The option buttons refer to this very vector, so it must stay in place as long as they live.
    std::vector<OffscreenOptionButton*> options_;
    Lifetime lifetime_;
};

}  // namespace zv
