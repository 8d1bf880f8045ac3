#pragma once

#include <cstdint>

#include "core/colour.h"

namespace zv {

// The pixel (0x00RRGGBB) GDI paints on a 32-bit surface for a colour value whose high byte
// may be set. Bit 24 makes it a palette index: its low word picks an entry of the default
// palette, entry 0 (black) when there is no such entry. A high word of 0x10FF is a
// colour-table index, black on a surface that has no table. Any other high byte is
// ignored. So -65793 (0xFFFEFEFF), a darkened colour run below zero, paints black.
uint32_t pixelOfColour(Colour colour);

}  // namespace zv
