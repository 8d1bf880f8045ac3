/*
 * Passes each acted-out user action on to the off-screen control behind a toolkit interface. Every
 * method converts its reference with the same helper and calls the control's own user method,
 * which changes the state and raises the events. Nothing is stored here; a drag made of trackThumb
 * calls lives in the scroll bar until releaseThumb ends it.
 */
#include "platform/offscreen/offscreen_user.h"

#include "platform/offscreen/offscreen_button.h"
#include "platform/offscreen/offscreen_check_box.h"
#include "platform/offscreen/offscreen_combo_box.h"
#include "platform/offscreen/offscreen_label.h"
#include "platform/offscreen/offscreen_option_button.h"
#include "platform/offscreen/offscreen_text_box.h"
#include "platform/offscreen/offscreen_window.h"

namespace zv {
namespace {

template <class Offscreen, class Interface>
Offscreen& offscreen(Interface& control) {
    // A cast to a reference throws on a mismatch, before anything in the control has changed.
    return dynamic_cast<Offscreen&>(control);
}

}  // namespace

void OffscreenUser::click(Label& label) {
    offscreen<OffscreenLabel>(label).userClick();
}

void OffscreenUser::click(Button& button) {
    offscreen<OffscreenButton>(button).userClick();
}

// Goes through the same setValue as the program's selection, so clicking a selected option raises
// nothing.
void OffscreenUser::click(OptionButton& option) {
    offscreen<OffscreenOptionButton>(option).userClick();
}

// A position outside the list, -1 included, throws std::out_of_range.
void OffscreenUser::pick(ComboBox& combo, int32_t position) {
    offscreen<OffscreenComboBox>(combo).userPick(position);
}

void OffscreenUser::releaseMouse(CheckBox& box, int32_t button) {
    offscreen<OffscreenCheckBox>(box).userMouseUp(button);
}

void OffscreenUser::pressSpace(CheckBox& box) {
    offscreen<OffscreenCheckBox>(box).userSpace();
}

void OffscreenUser::selectAll(TextBox& box) {
    offscreen<OffscreenTextBox>(box).userSelectAll();
}

// A Change handler may destroy the box midway; the remaining characters are then dropped.
void OffscreenUser::type(TextBox& box, std::string_view characters) {
    offscreen<OffscreenTextBox>(box).userType(characters);
}

void OffscreenUser::backspace(TextBox& box) {
    offscreen<OffscreenTextBox>(box).userBackspace();
}

// With no positions this is just a release, which also ends a drag begun by trackThumb.
void OffscreenUser::dragThumb(ScrollBar& bar, std::span<const int32_t> positions) {
    offscreen<OffscreenScrollBar>(bar).userDrag(positions);
}

void OffscreenUser::trackThumb(ScrollBar& bar, int32_t position) {
    offscreen<OffscreenScrollBar>(bar).userThumbTrack(position);
}

// From 5, tracking to 8 and back to 5 raises two Scrolls, and this release then raises no Change.
void OffscreenUser::releaseThumb(ScrollBar& bar) {
    offscreen<OffscreenScrollBar>(bar).userThumbRelease();
}

void OffscreenUser::clickArrow(ScrollBar& bar, Towards end) {
    offscreen<OffscreenScrollBar>(bar).userArrow(end);
}

void OffscreenUser::clickTrack(ScrollBar& bar, Towards end) {
    offscreen<OffscreenScrollBar>(bar).userTrack(end);
}

// Raises the event only; hiding or destroying the window is left to the handler.
void OffscreenUser::closeBox(DialogWindow& window) {
    offscreen<OffscreenWindow>(window).userCloseBox();
}

}  // namespace zv
