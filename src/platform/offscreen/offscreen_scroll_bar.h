#pragma once

#include <optional>
#include <span>

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/scroll_bar.h"

namespace zv {

// Which end of a scroll bar a click aims at.
enum class Towards { Min, Max };

class OffscreenScrollBar final : public OffscreenControl<ScrollBar> {
  public:
    OffscreenScrollBar(const ControlDesign& design, const ScrollRange& range);

    int32_t min() const override { return range_.min; }
    int32_t max() const override { return range_.max; }
    int32_t smallChange() const override { return range_.smallChange; }
    int32_t largeChange() const override { return range_.largeChange; }
    int32_t value() const override { return value_; }
    void setValue(int32_t value) override;

    // The thumb dragged to `position` (kept within the range): Scroll. The first one starts
    // the drag.
    void userThumbTrack(int32_t position);
    // The dragged thumb let go: Change when the value ends up different from where the drag
    // began. Nothing happens when no drag is going on.
    void userThumbRelease();
    // The thumb dragged through `positions`, then released.
    void userDrag(std::span<const int32_t> positions);
    // An arrow moves by the small change, a click in the track by the large one, stopping
    // at the end; Change when the value moved.
    void userArrow(Towards end) { moveBy(end, range_.smallChange); }
    void userTrack(Towards end) { moveBy(end, range_.largeChange); }

  private:
    int32_t clamped(int64_t value) const;
    void moveBy(Towards end, int32_t step);

    ScrollRange range_;
    int32_t value_;
    std::optional<int32_t> dragStart_;
};

}  // namespace zv
