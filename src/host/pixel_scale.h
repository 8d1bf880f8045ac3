#pragma once

#include <cstdint>
#include <string_view>

namespace zv::host {

// PlainBars, Peaks and Fire draw a block of fixed size, about 255 x 240 pixels at the
// bottom middle, whatever the area; every other class fills the area it is given. So in
// a big window those three are drawn on a smaller surface and enlarged: the largest whole
// factor at which their block still fits, and 1 for the others.
int32_t autoPixelScale(std::string_view progId, int32_t width, int32_t height);

// Enlarges a `width` x `height` picture `scale` times into `out`, whose size is
// `outWidth` x `outHeight`, pixel by pixel; what the enlarged picture does not cover is black.
void enlarge(const uint32_t* pixels, int32_t width, int32_t height, int32_t scale, uint32_t* out,
             int32_t outWidth, int32_t outHeight);

// The side of the surface a scaled picture of `side` pixels is drawn on: at least 1.
inline int32_t scaledSide(int32_t side, int32_t scale) {
    return side / scale > 0 ? side / scale : 1;
}

}  // namespace zv::host
