#include "platform/win32/dib_section_surface.h"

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

}  // namespace

DibSectionSurface::DibSectionSurface(int32_t width, int32_t height)
    : GdiDeviceContext(newMemoryDc()), width_(width), height_(height) {
    if (width < 1 || height < 1) {
        ::DeleteDC(hdc());
        throw std::invalid_argument("a DIB section needs at least one pixel");
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(hdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr) {
        ::DeleteDC(hdc());
        throw std::runtime_error("CreateDIBSection failed");
    }
    pixels_ = static_cast<uint32_t*>(bits);
    std::memset(pixels_, 0, static_cast<size_t>(width) * height * 4);
    previousBitmap_ = ::SelectObject(hdc(), bitmap_);
}

DibSectionSurface::~DibSectionSurface() {
    ::SelectObject(hdc(), previousBitmap_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(hdc());
}

uint32_t* DibSectionSurface::pixels() {
    ::GdiFlush();
    return pixels_;
}

}  // namespace zv
