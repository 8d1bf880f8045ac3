/*
 * Packs three components into one colour, red lowest: rgb(300, 128, 0) caps red and gives
 * 0x000080FF.
 */
#include "core/colour.h"

#include <algorithm>

#include "core/errors.h"

namespace zv {

Colour rgb(int32_t red, int32_t green, int32_t blue) {
    if (red < 0 || green < 0 || blue < 0) {
        raise(ErrorNumber::InvalidArgument);
    }
    const auto cap = [](int32_t c) { return static_cast<Colour>(std::min(c, 255)); };
    return cap(red) | cap(green) << 8 | cap(blue) << 16;
}

}  // namespace zv
