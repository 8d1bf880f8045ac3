/*
 * Edits a text box's text for the program and the user, raising Change once the text and selection
 * are settled. Typed characters pass the digit filter and the length limit one by one.
 */
#include "platform/offscreen/offscreen_text_box.h"

#include <utility>

namespace zv {

OffscreenTextBox::OffscreenTextBox(const ControlDesign& design, int32_t maxLength)
    : OffscreenControl(design), maxLength_(maxLength) {}

void OffscreenTextBox::setText(std::string text) {
    text_ = std::move(text);
    selected_ = false;
    change_(index());
}

int32_t OffscreenTextBox::getWindowLong(int32_t which) const {
    return which == GWL_STYLE ? style_ : 0;
}

int32_t OffscreenTextBox::setWindowLong(int32_t which, int32_t value) {
    if (which != GWL_STYLE) {
        return 0;
    }
    const int32_t previous = style_;
    style_ = value;
    return previous;
}

void OffscreenTextBox::userType(std::string_view characters) {
    const auto alive = lifetime_.watch();
    for (const char c : characters) {
        // Checked for each character, since a Change handler may alter the style midway. With
        // ES_NUMBER on, typing "a1b2" adds "12" and raises two Changes.
        if ((style_ & ES_NUMBER) != 0 && (c < '0' || c > '9')) {
            continue;
        }
        if (selected_) {
            // The new character replaces the whole text, so a full box still takes it.
            text_.clear();
            // A maximum of 0 or less means no limit; with 3, typing "abcd" into an empty box
            // leaves "abc".
            selected_ = false;
        } else if (maxLength_ > 0 && text_.size() >= static_cast<size_t>(maxLength_)) {
            continue;
        }
        text_ += c;
        change_(index());
        if (alive.expired()) {
            return;
        }
    }
}

void OffscreenTextBox::userBackspace() {
    if (text_.empty()) {
        return;
    }
    if (selected_) {
        text_.clear();
        selected_ = false;
    } else {
        text_.pop_back();
    }
    change_(index());
}

}  // namespace zv
