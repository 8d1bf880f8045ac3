/*
 * Moves a scroll bar's value within its range and raises its events. Values set by the program are
 * refused outside the range, while the user's moves are clamped to it. During a drag, dragStart_
 * holds the value from before the first step, which the release compares with the final one.
 */
#include "platform/offscreen/offscreen_scroll_bar.h"

#include <algorithm>

#include "core/errors.h"

namespace zv {

OffscreenScrollBar::OffscreenScrollBar(const ControlDesign& design, const ScrollRange& range)
    : OffscreenControl(design), range_(range), value_(range.min) {}

int32_t OffscreenScrollBar::clamped(int64_t value) const {
    // A bar may run backwards, with min above max.
    const int64_t low = std::min(range_.min, range_.max);
    const int64_t high = std::max(range_.min, range_.max);
    return static_cast<int32_t>(std::clamp(value, low, high));
}

void OffscreenScrollBar::setValue(int32_t value) {
    if (clamped(value) != value) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    if (value == value_) {
        return;
    }
    value_ = value;
    change_(index());
}

void OffscreenScrollBar::userThumbTrack(int32_t position) {
    if (!dragStart_) {
        dragStart_ = value_;
    }
    value_ = clamped(position);
    scroll_(index());
}

void OffscreenScrollBar::userThumbRelease() {
    if (!dragStart_) {
        return;
    }
    const int32_t start = *dragStart_;
    // Ended before the event, so a Change handler finds no drag going on.
    dragStart_.reset();
    if (value_ != start) {
        change_(index());
    }
}

void OffscreenScrollBar::userDrag(std::span<const int32_t> positions) {
    const auto alive = lifetime_.watch();
    for (const int32_t position : positions) {
        userThumbTrack(position);
        // Once a Scroll handler has destroyed the bar, neither the next position nor the release
        // may touch it.
        if (alive.expired()) {
            return;
        }
    }
    userThumbRelease();
}

void OffscreenScrollBar::moveBy(Towards end, int32_t step) {
    // On a backwards bar, moving towards Max lowers the value: with min 100, max 0 and a step of
    // 10, 40 becomes 30.
    const bool forwards = (end == Towards::Max) == (range_.max >= range_.min);
    // Computed in 64 bits, so a value near the int32_t limits is clamped instead of overflowing.
    const int32_t target = clamped(int64_t{value_} + (forwards ? step : -int64_t{step}));
    if (target == value_) {
        return;
    }
    value_ = target;
    change_(index());
}

}  // namespace zv
