#pragma once

#include <cstdint>

#include "platform/win32/gdi_device_context.h"

namespace zv {

// A memory device context drawing into a 32-bit top-down DIB section of its own, black at
// first, whose pixels (0x00RRGGBB, rows top to bottom) can be read and written directly. A
// surface with no pixels (a size of 0) holds no DIB section; the context then draws into the
// one-pixel bitmap every memory context starts with.
class DibSectionSurface : public GdiDeviceContext {
  public:
    // Throws std::runtime_error when GDI cannot make the surface, or std::invalid_argument
    // for a negative size.
    DibSectionSurface(int32_t width, int32_t height);
    ~DibSectionSurface() override;
    DibSectionSurface(const DibSectionSurface&) = delete;
    DibSectionSurface& operator=(const DibSectionSurface&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Flushes GDI's pending drawing first, so the pixels are up to date. Null without pixels.
    uint32_t* pixels();

    // Changes the size, keeping the pixels of the overlapping top-left area and filling the
    // area gained with `fill` (0x00BBGGRR). The context stays the same, with the pen, brush
    // and position selected in it. Throws as the constructor does, and then changes nothing.
    void resize(int32_t width, int32_t height, Colour fill);
    // Fills every pixel with `colour` (0x00BBGGRR).
    void clear(Colour colour);

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

}  // namespace zv
