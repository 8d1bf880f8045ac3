/*
 * Creates a font on its first request and returns the same handle for later ones. The handles stay
 * owned by this object, so callers must not delete them, and controls must stop using them before
 * it goes.
 */
#include "platform/win32/toolkit/win32_fonts.h"

#include <cmath>

namespace zv {

Win32Fonts::~Win32Fonts() {
    for (const auto& [key, font] : fonts_) {
        ::DeleteObject(font);
    }
}

HFONT Win32Fonts::fontFor(const Font& font) {
    if (font.name.empty()) {
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    const auto key = std::make_pair(font.name, font.points);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    HDC screen = ::GetDC(nullptr);
    // At 96 dots per inch, 9 points give 9 * 96 / 72 = 12, so a height of -12.
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A negative height asks for the character height, which is what points measure.
    const int height = -static_cast<int>(std::lround(font.points * dotsPerInch / 72.0));
    HFONT created = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
    if (created == nullptr) {
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    fonts_.emplace(key, created);
    return created;
}

}  // namespace zv
