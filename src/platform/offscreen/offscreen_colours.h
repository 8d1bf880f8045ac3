#pragma once

#include "core/colour.h"
#include "core/errors.h"

namespace zv {

// What this toolkit shows where the platform would use its face colour.
constexpr Colour faceColour = 0x00F0F0F0;

// A colour property takes plain 0x00BBGGRR values only.
inline Colour checkedColour(Colour colour) {
    if (colour > 0x00FFFFFFu) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    return colour;
}

}  // namespace zv
