/*
 * Range-checks values set by the program and turns a mouse release into a toggle and an event.
 */
#include "platform/offscreen/offscreen_check_box.h"

#include "core/errors.h"

namespace zv {

void OffscreenCheckBox::setValue(int32_t value) {
    if (value < checkClear || value > checkGreyed) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    value_ = value;
}

void OffscreenCheckBox::userMouseUp(int32_t button) {
    if (button == leftButton) {
        // Toggled before the event, so a MouseUp handler reads the new value.
        toggle();
    }
    mouseUp_(index(), button);
}

}  // namespace zv
