/*
 * Selects one option of a group by clearing the others in its container, then raises its click.
 */
#include "platform/offscreen/offscreen_option_button.h"

namespace zv {

OffscreenOptionButton::OffscreenOptionButton(const ControlDesign& design,
                                             const std::vector<OffscreenOptionButton*>& siblings)
    : OffscreenControl(design), siblings_(siblings) {}

void OffscreenOptionButton::setValue(bool selected) {
    if (!selected) {
        value_ = false;
        return;
    }
    // Selecting an option that is already selected raises no second click.
    if (value_) {
        return;
    }
    for (OffscreenOptionButton* other : siblings_) {
        if (other != this && other->container() == container()) {
            other->value_ = false;
        }
    }
    // Set before the click, so the handler finds the group settled.
    value_ = true;
    click_(index());
}

}  // namespace zv
