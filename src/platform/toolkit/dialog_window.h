#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/colour.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/colour_picker.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/option_button.h"
#include "platform/toolkit/picture_surface.h"
#include "platform/toolkit/scroll_bar.h"
#include "platform/toolkit/shape.h"
#include "platform/toolkit/text_box.h"

namespace zv {

struct WindowDesign {
    std::string caption{};
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    // A fixed-size tool window with only a close box and no taskbar entry.
    bool toolWindow = false;
};

// One loaded dialog window with its controls, hidden when created. It owns its controls:
// destroying it destroys them and their surfaces. Controls are created in the order of the
// add calls, which is also their order in front of one another (the first at the back).
class DialogWindow {
  public:
    virtual ~DialogWindow() = default;

    virtual const WindowDesign& design() const = 0;
    // Shows the window without blocking its owner.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;

    // A picture surface of the design's size, filled with `backColor`.
    virtual PictureSurface& addPicture(const ControlDesign& design, Colour backColor) = 0;
    virtual Label& addLabel(const ControlDesign& design) = 0;
    virtual ComboBox& addComboBox(const ControlDesign& design, std::vector<std::string> items) = 0;
    virtual CheckBox& addCheckBox(const ControlDesign& design) = 0;
    virtual OptionButton& addOptionButton(const ControlDesign& design) = 0;
    virtual ScrollBar& addScrollBar(const ControlDesign& design, const ScrollRange& range) = 0;
    virtual TextBox& addTextBox(const ControlDesign& design, int32_t maxLength) = 0;
    virtual Button& addButton(const ControlDesign& design) = 0;
    virtual ColourPicker& addColourPicker(const ControlDesign& design) = 0;
    virtual Shape& addShape(const ControlDesign& design) = 0;

    // Ends the creation of the controls: raises Resize once on every picture surface, in
    // the order they were added, as a surface does when it comes into being. Handlers
    // connected before this call see it; a failing handler fails the call.
    virtual void finishCreation() = 0;

    // The user closed the window through its close box.
    void onCloseBox(std::function<void()> handler) { closeBox_.connect(std::move(handler)); }

  protected:
    Event<> closeBox_;
};

}  // namespace zv
