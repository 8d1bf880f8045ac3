/*
 * Creates the controls of an off-screen window and raises their first resize events. The add
 * methods build each control through one template, which puts it in controls_ and returns a
 * reference; pictures and option buttons are also listed by pointer. Since each control is
 * allocated separately, those references and pointers stay valid while the vectors grow.
 * finishCreation relies on the pictures having been added before it.
 */
#include "platform/offscreen/offscreen_window.h"

#include <utility>

#include "platform/offscreen/offscreen_button.h"
#include "platform/offscreen/offscreen_check_box.h"
#include "platform/offscreen/offscreen_colour_picker.h"
#include "platform/offscreen/offscreen_combo_box.h"
#include "platform/offscreen/offscreen_label.h"
#include "platform/offscreen/offscreen_scroll_bar.h"
#include "platform/offscreen/offscreen_shape.h"
#include "platform/offscreen/offscreen_text_box.h"

namespace zv {

OffscreenWindow::OffscreenWindow(const OffscreenToolkit& toolkit, WindowDesign design)
    : toolkit_(toolkit), design_(std::move(design)) {}

template <class C, class... Args>
C& OffscreenWindow::add(Args&&... args) {
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    // Taken before the move empties `control`; the object itself stays where it is.
    C& added = *control;
    controls_.push_back(std::move(control));
    return added;
}

PictureSurface& OffscreenWindow::addPicture(const ControlDesign& design, Colour backColor) {
    // Reserved first, so that a failure cannot leave a surface the window does not list.
    pictures_.reserve(pictures_.size() + 1);
    OffscreenPicture& picture = add<OffscreenPicture>(design, backColor);
    pictures_.push_back(&picture);
    return picture;
}

Label& OffscreenWindow::addLabel(const ControlDesign& design) {
    return add<OffscreenLabel>(design);
}

ComboBox& OffscreenWindow::addComboBox(const ControlDesign& design,
                                       std::vector<std::string> items) {
    return add<OffscreenComboBox>(design, std::move(items));
}

CheckBox& OffscreenWindow::addCheckBox(const ControlDesign& design) {
    return add<OffscreenCheckBox>(design);
}

OptionButton& OffscreenWindow::addOptionButton(const ControlDesign& design) {
    // Room first, as in addPicture: an option missing from the list would not be cleared when
    // another of its group is selected.
    options_.reserve(options_.size() + 1);
    // The button keeps a reference to options_, so it also sees itself and the options added after
    // it.
    OffscreenOptionButton& option = add<OffscreenOptionButton>(design, options_);
    options_.push_back(&option);
    return option;
}

ScrollBar& OffscreenWindow::addScrollBar(const ControlDesign& design, const ScrollRange& range) {
    return add<OffscreenScrollBar>(design, range);
}

TextBox& OffscreenWindow::addTextBox(const ControlDesign& design, int32_t maxLength) {
    return add<OffscreenTextBox>(design, maxLength);
}

Button& OffscreenWindow::addButton(const ControlDesign& design) {
    return add<OffscreenButton>(design);
}

ColourPicker& OffscreenWindow::addColourPicker(const ControlDesign& design) {
    // The picker asks this toolkit for the user's answer each time it is shown.
    return add<OffscreenColourPicker>(design, toolkit_);
}

Shape& OffscreenWindow::addShape(const ControlDesign& design) {
    return add<OffscreenShape>(design);
}

void OffscreenWindow::finishCreation() {
    const auto alive = lifetime_.watch();
    // Goes by index and reads the size anew, because a handler that adds a picture may reallocate
    // the vector.
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i]->raiseCreationResize();
        // If the handler destroyed the window, pictures_ is gone too, so the loop must not test
        // its size again.
        if (alive.expired()) {
            return;
        }
    }
}

}  // namespace zv
