/*
 * Turns scroll requests into a value between two bounds that may be given in either order. Line,
 * page and end requests go through moveTo, which raises Change only if the value differs. A thumb
 * drag bypasses it: each track message raises Scroll, and the release raises at most one Change.
 */
#include "platform/win32/toolkit/win32_scroll_bar.h"

#include <algorithm>

#include "core/errors.h"

namespace zv {

Win32ScrollBar::Win32ScrollBar(const ControlDesign& design, HWND parent, const ScrollRange& range)
    : Win32Control(design, createChildWindow("SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0, design, parent,
                                             nullptr)),
      range_(range),
      value_(range.min) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    // SCROLLINFO needs its minimum below its maximum, so the ordered bounds are passed, not
    // range_.min and range_.max as they stand.
    info.nMin = low();
    info.nMax = high();
    ::SetScrollInfo(handle(), SB_CTL, &info, FALSE);
    showThumb();
}

int32_t Win32ScrollBar::low() const {
    return std::min(range_.min, range_.max);
}

int32_t Win32ScrollBar::high() const {
    return std::max(range_.min, range_.max);
}

int32_t Win32ScrollBar::clamped(int64_t value) const {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low(), high()));
}

// With min 10 and max 0, position 3 gives 0 + 10 - 3 = 7, and position 0 gives 10, which is min.
// With min below max the position is the value itself.
int32_t Win32ScrollBar::valueAt(int32_t position) const {
    const int32_t kept = clamped(position);
    return range_.max >= range_.min ? kept : low() + high() - kept;
}

int32_t Win32ScrollBar::positionOf(int32_t value) const {
    // Mirroring is its own inverse.
    return valueAt(value);
}

void Win32ScrollBar::setValue(int32_t value) {
    // An out-of-range value is refused before anything moves, not pulled to the nearest bound as a
    // step is.
    if (clamped(value) != value) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    moveTo(value);
}

void Win32ScrollBar::scroll(WORD request, int16_t position) {
    switch (request) {
        case SB_LINELEFT:
            moveBy(-range_.smallChange);
            break;
        case SB_LINERIGHT:
            moveBy(range_.smallChange);
            break;
        case SB_PAGELEFT:
            moveBy(-range_.largeChange);
            break;
        case SB_PAGERIGHT:
            moveBy(range_.largeChange);
            break;
        case SB_LEFT:
            moveTo(range_.min);
            break;
        case SB_RIGHT:
            moveTo(range_.max);
            break;
        case SB_THUMBTRACK:
            // Only the first track message of a drag records the start, since value_ follows the
            // thumb from then on.
            if (!dragStart_) {
                dragStart_ = value_;
            }
            value_ = valueAt(position);
            showThumb();
            scroll_(index());
            break;
        case SB_THUMBPOSITION: {
            // The comparison is with the start of the drag, so dragging from 3 to 8 and back to 3
            // raises Scroll but no Change. If no track message came first, the current value
            // serves as the start.
            const int32_t start = dragStart_.value_or(value_);
            dragStart_.reset();
            value_ = valueAt(position);
            showThumb();
            if (value_ != start) {
                change_(index());
            }
            break;
        }
        default:
            break;
    }
}

void Win32ScrollBar::moveTo(int32_t target) {
    if (target == value_) {
        return;
    }
    value_ = target;
    showThumb();
    change_(index());
}

void Win32ScrollBar::moveBy(int32_t step) {
    // Steps count in thumb positions, rightwards positive.
    moveTo(valueAt(clamped(int64_t{positionOf(value_)} + step)));
}

void Win32ScrollBar::showThumb() const {
    ::SetScrollPos(handle(), SB_CTL, positionOf(value_), TRUE);
}

}  // namespace zv
