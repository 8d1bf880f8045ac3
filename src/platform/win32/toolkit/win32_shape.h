#pragma once

#include <vector>

#include "platform/toolkit/designed_control.h"
#include "platform/win32/toolkit/win32_headers.h"

namespace zv {

// An outline with no window of its own: the picture or dialog window it stands in draws it
// over its own content whenever it paints, so it lies behind every windowed control and
// never enters a picture surface's pixels.
class Win32Shape final : public DesignedControl<Shape> {
  public:
    using DesignedControl::DesignedControl;

    // Frames the shape's rectangle on `dc`, the container's, in the window text colour.
    void paint(HDC dc) const;
};

// The shapes standing in one container, drawn in the order they were added.
class Win32Outlines {
  public:
    void add(const Win32Shape& shape) { shapes_.push_back(&shape); }
    void paint(HDC dc) const;

  private:
    std::vector<const Win32Shape*> shapes_;
};

}  // namespace zv
