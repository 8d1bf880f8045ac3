/*
 * Keeps a list of entries and the chosen position, -1 while nothing is chosen. The program chooses
 * through setListIndex and the user through userPick; both store the position first, so the click
 * handler already reads the new one.
 */
#include "platform/offscreen/offscreen_combo_box.h"

#include <stdexcept>
#include <utility>

#include "core/errors.h"

namespace zv {

OffscreenComboBox::OffscreenComboBox(const ControlDesign& design, std::vector<std::string> items)
    : OffscreenControl(design), items_(std::move(items)) {}

int32_t OffscreenComboBox::listCount() const {
    return static_cast<int32_t>(items_.size());
}

std::string OffscreenComboBox::list(int32_t position) const {
    if (position < 0 || position >= listCount()) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    return items_[static_cast<size_t>(position)];
}

void OffscreenComboBox::setListIndex(int32_t position) {
    // -1 takes the choice away: with three entries, -1 to 2 pass and 3 raises.
    if (position < -1 || position >= listCount()) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    listIndex_ = position;
    // Raised even when the position is the one already chosen.
    click_(index());
}

void OffscreenComboBox::userPick(int32_t position) {
    if (position < 0 || position >= listCount()) {
        throw std::out_of_range("the list has no entry there to pick");
    }
    listIndex_ = position;
    click_(index());
}

}  // namespace zv
