#pragma once

#include <optional>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A horizontal SCROLLBAR window. The value is kept here; the thumb shows it. The system's
// positions always grow to the right, so a bar running backwards (min above max) shows its
// value mirrored.
class Win32ScrollBar final : public Win32Control<ScrollBar> {
  public:
    Win32ScrollBar(const ControlDesign& design, HWND parent, const ScrollRange& range);

    int32_t min() const override { return range_.min; }
    int32_t max() const override { return range_.max; }
    int32_t smallChange() const override { return range_.smallChange; }
    int32_t largeChange() const override { return range_.largeChange; }
    int32_t value() const override { return value_; }
    void setValue(int32_t value) override;

  private:
    void scroll(WORD request, int16_t position) override;

    int32_t low() const;
    int32_t high() const;
    int32_t clamped(int64_t value) const;
    // The value at a thumb position, and the other way round.
    int32_t valueAt(int32_t position) const;
    int32_t positionOf(int32_t value) const;
    // Moves to `target`, raising Change when the value moves.
    void moveTo(int32_t target);
    void moveBy(int32_t step);
    void showThumb() const;

    ScrollRange range_;
    int32_t value_;
    // Where the thumb stood when the drag under way began.
    std::optional<int32_t> dragStart_;
};

}  // namespace zv
