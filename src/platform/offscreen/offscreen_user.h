#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/offscreen/offscreen_scroll_bar.h"
#include "platform/toolkit/dialog_window.h"

namespace zv {

// Acts on off-screen controls as the user would, for tests and for our host's settings
// panel. Each action raises the events the platform raises for it, in the same order; a
// control of another toolkit is refused with std::bad_cast.
class OffscreenUser {
  public:
    static void click(Label& label);
    static void click(Button& button);
    static void click(OptionButton& option);
    static void pick(ComboBox& combo, int32_t position);

    // A mouse button (leftButton, rightButton) released over the box.
    static void releaseMouse(CheckBox& box, int32_t button);
    static void pressSpace(CheckBox& box);

    static void selectAll(TextBox& box);
    static void type(TextBox& box, std::string_view characters);
    static void backspace(TextBox& box);

    static void dragThumb(ScrollBar& bar, std::span<const int32_t> positions);
    // One step of a drag, for a user whose drag comes position by position.
    static void trackThumb(ScrollBar& bar, int32_t position);
    static void releaseThumb(ScrollBar& bar);
    static void clickArrow(ScrollBar& bar, Towards end);
    static void clickTrack(ScrollBar& bar, Towards end);

    static void closeBox(DialogWindow& window);
};

}  // namespace zv
