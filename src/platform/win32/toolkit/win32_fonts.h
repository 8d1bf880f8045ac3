#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/win32/toolkit/win32_headers.h"

namespace zv {

// The fonts of one window's controls, one per name and size, deleted with the window after
// its controls.
class Win32Fonts {
  public:
    Win32Fonts() = default;
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    // The font for `font`; the system's dialog font for a font with no name.
    HFONT fontFor(const Font& font);

  private:
    std::map<std::pair<std::string, double>, HFONT> fonts_;
};

}  // namespace zv
