#include "platform/raster/colour_ref.h"

#include <array>

#include "platform/raster/raster_surface.h"

namespace zv {

namespace {

// The twenty entries of the default palette every device context starts with, 0x00RRGGBB.
constexpr std::array<uint32_t, 20> defaultPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
    0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace

uint32_t pixelOfColour(Colour colour) {
    if ((colour & 0x01000000u) != 0) {
        const uint32_t index = colour & 0xFFFFu;
        return index < defaultPalette.size() ? defaultPalette[index] : defaultPalette[0];
    }
    if ((colour >> 16) == 0x10FFu) {
        return 0;
    }
    return swapRedBlue(colour & 0x00FFFFFFu);
}

}  // namespace zv
