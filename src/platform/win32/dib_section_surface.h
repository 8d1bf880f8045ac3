#pragma once

#include <cstdint>

#include "platform/win32/gdi_device_context.h"

namespace zv {

// A memory device context drawing into a 32-bit top-down DIB section of its own, black at
// first, whose pixels (0x00RRGGBB, rows top to bottom) can be read and written directly.
class DibSectionSurface : public GdiDeviceContext {
  public:
    // Throws std::runtime_error when GDI cannot make the surface, or std::invalid_argument
    // for a size below 1 x 1.
    DibSectionSurface(int32_t width, int32_t height);
    ~DibSectionSurface() override;
    DibSectionSurface(const DibSectionSurface&) = delete;
    DibSectionSurface& operator=(const DibSectionSurface&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Flushes GDI's pending drawing first, so the pixels are up to date.
    uint32_t* pixels();

  private:
    int32_t width_;
    int32_t height_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

}  // namespace zv
