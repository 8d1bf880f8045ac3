#pragma once

#include <cstdint>
#include <limits>

#include "core/numeric.h"

namespace zv {

// More pixels than any screen shows; larger requests fail as out of memory instead of making
// the machine page or the allocation size wrap on a 32-bit build.
constexpr int64_t maxPicturePixels = int64_t{1} << 26;

// A side of a picture surface as set: whole pixels, a fraction rounding half to even; a
// negative side is an invalid property value, one beyond 32 bits (or not a number) Overflow.
inline int32_t pictureSide(double pixels) {
    const int32_t rounded = toInt32(pixels);
    if (rounded < 0) {
        raise(ErrorNumber::InvalidPropertyValue);
    }
    return rounded;
}

inline bool pictureAreaAccepted(int32_t width, int32_t height) {
    return int64_t{width} * height <= maxPicturePixels;
}

// OutOfMemory for an area no picture surface holds.
inline void checkPictureArea(int32_t width, int32_t height) {
    if (!pictureAreaAccepted(width, height)) {
        raise(ErrorNumber::OutOfMemory);
    }
}

// Whether a surface takes these sides without failing.
inline bool pictureSizeAccepted(double width, double height) {
    const auto side = [](double pixels) {
        const double rounded = roundHalfEven(pixels);
        return rounded >= 0 && rounded <= std::numeric_limits<int32_t>::max();
    };
    return side(width) && side(height) &&
           pictureAreaAccepted(static_cast<int32_t>(roundHalfEven(width)),
                               static_cast<int32_t>(roundHalfEven(height)));
}

}  // namespace zv
