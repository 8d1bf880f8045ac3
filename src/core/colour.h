#pragma once

#include <cstdint>

namespace zv {

// A colour value 0x00BBGGRR.
using Colour = uint32_t;

// Builds a colour from its components; a component above 255 counts as 255, a negative one
// is an InvalidArgument failure.
Colour rgb(int32_t red, int32_t green, int32_t blue);

}  // namespace zv
