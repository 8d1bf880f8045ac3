#pragma once

#include "core/elementary_double_double.h"
#include "core/elementary_tables.h"

namespace zv::elementary::detail {

// x = quadrant * pi/2 + r (mod 2 pi), |r| <= pi/4 (a hair more when x * 2/pi lies within
// rounding of a half-integer), r good to about 2^-106 relative.
struct ReducedAngle {
    int quadrant;  // 0..3
    DoubleDouble r;
};

// For finite x.
ReducedAngle reduceAngle(double x, const Tables& t);

}  // namespace zv::elementary::detail
