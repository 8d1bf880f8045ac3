/*
 * Keeps a 32-bit image that GDI can draw on and the program can reach through a pointer: the
 * constructor selects a DIB section into a memory DC, so both work on the same memory. A resize
 * builds a new section, copies the overlap and swaps it in. While a side is 0 there is no section,
 * the pixel pointer is null and the DC holds the bitmap it was created with.
 */
#include "platform/win32/dib_section_surface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zv {

namespace {

HDC newMemoryDc() {
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        throw std::runtime_error("CreateCompatibleDC failed");
    }
    return dc;
}

struct DibSection {
    HBITMAP bitmap = nullptr;
    uint32_t* pixels = nullptr;
};

// No section at all for a size of 0, which GDI cannot make.
DibSection newDibSection(HDC dc, int32_t width, int32_t height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("a DIB section cannot have a negative size");
    }
    if (width == 0 || height == 0) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        throw std::runtime_error("CreateDIBSection failed");
    }
    return {bitmap, static_cast<uint32_t*>(bits)};
}

// A colour 0x00BBGGRR as the section stores it, 0x00RRGGBB.
uint32_t pixelOf(Colour colour) {
    // Swaps the outer bytes: 0x00112233 becomes 0x00332211.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

DibSectionSurface::DibSectionSurface(int32_t width, int32_t height)
    : GdiDeviceContext(newMemoryDc()), width_(width), height_(height) {
    DibSection section;
    // The destructor does not run when the constructor throws, so the DC has to be deleted here.
    try {
        section = newDibSection(hdc(), width, height);
    } catch (...) {
        ::DeleteDC(hdc());
        throw;
    }
    bitmap_ = section.bitmap;
    pixels_ = section.pixels;
    initialBitmap_ = ::GetCurrentObject(hdc(), OBJ_BITMAP);
    if (bitmap_ != nullptr) {
        std::memset(pixels_, 0, static_cast<size_t>(width) * height * 4);
        ::SelectObject(hdc(), bitmap_);
    }
}

DibSectionSurface::~DibSectionSurface() {
    ::SelectObject(hdc(), initialBitmap_);
    if (bitmap_ != nullptr) {
        ::DeleteObject(bitmap_);
    }
    ::DeleteDC(hdc());
}

// GDI may batch drawing calls; the flush completes them before the memory is touched. Call again
// after further drawing.
uint32_t* DibSectionSurface::pixels() {
    ::GdiFlush();
    return pixels_;
}

void DibSectionSurface::resize(int32_t width, int32_t height, Colour fill) {
    // Made before anything changes, so a failure leaves the old image intact.
    const DibSection section = newDibSection(hdc(), width, height);
    const uint32_t* kept = pixels();
    const uint32_t gained = pixelOf(fill & 0x00FFFFFFu);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Each side uses its own row length: from 2x2 to 3x2, pixel (0, 1) moves from index 2
            // to 3, and x = 2 takes the fill.
            section.pixels[static_cast<size_t>(y) * width + x] =
                x < width_ && y < height_ ? kept[static_cast<size_t>(y) * width_ + x] : gained;
        }
    }
    ::SelectObject(hdc(), section.bitmap != nullptr ? section.bitmap : initialBitmap_);
    // Deleted only after the selection above has released it from the DC.
    if (bitmap_ != nullptr) {
        ::DeleteObject(bitmap_);
    }
    bitmap_ = section.bitmap;
    pixels_ = section.pixels;
    width_ = width;
    height_ = height;
}

void DibSectionSurface::clear(Colour colour) {
    uint32_t* pixels = this->pixels();
    std::fill(pixels, pixels + static_cast<size_t>(width_) * height_,
              pixelOf(colour & 0x00FFFFFFu));
}

}  // namespace zv
