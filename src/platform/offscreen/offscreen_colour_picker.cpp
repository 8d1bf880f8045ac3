/*
 * Sends the picker's settings to the toolkit and stores the colour that comes back.
 */
#include "platform/offscreen/offscreen_colour_picker.h"

#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/toolkit/toolkit_errors.h"

namespace zv {

void OffscreenColourPicker::showColor() {
    const ColourRequest request{title_, flags_, (flags_ & CC_RGBINIT) != 0 ? color_ : 0};
    const std::optional<Colour> answer = toolkit_.askColour(request);
    if (answer) {
        color_ = *answer;
    } else if (cancelError_) {
        // A cancel without cancelError_ passes silently; either way color_ keeps its value.
        raiseCancel();
    }
}

}  // namespace zv
