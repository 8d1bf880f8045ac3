#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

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

// Payne-Hanek, for any finite x; what reduceAngle uses from 2^19 on.
ReducedAngle reduceAngleFar(double x, const Tables& t);

// The same reduction for the quick paths, with a Cody-Waite step two pieces of pi/2 shorter.
// There r is within `error` of the exact remainder and r.lo may reach 2^-46; beyond it r comes
// from the long reduction, good to 2^-100 |r|, and `error` is 0.
struct QuickReducedAngle {
    ReducedAngle angle;
    double error;
};

// Inline, so that the quick paths of sin and cos make no call on their common arguments.
inline QuickReducedAngle reduceAngleQuickly(double x, const Tables& t) {
    double magnitude = std::fabs(x);
    if (magnitude <= 0.5 * t.piOverTwo.hi) {
        return {{0, {x, 0.0}}, 0.0};
    }
    if (magnitude < 0x1p19) {
        // Adding and subtracting 1.5 2^52 rounds x 2/pi to a whole number k, whose last two
        // bits the sum holds, sooner than a round trip through an integer would.
        constexpr double kRounder = 0x1.8p52;
        double rounded = x * t.twoOverPi + kRounder;
        double k = rounded - kRounder;
        auto quadrant = static_cast<int>(std::bit_cast<std::uint64_t>(rounded) & 3);
        const auto& p = t.piOverTwoPieces;
        DoubleDouble r = twoSum(x - k * p[0], -(k * p[1]));
        r.lo -= k * p[2];
        // The three pieces fall short of pi/2 by p[3] and less than 2^-131 more, which k
        // multiplies, and the last subtraction rounds by less than 2^-53 (2^-54 + |k| 2^-65).
        return {{quadrant, r}, (std::fabs(k) + 1.0) * (p[3] + 0x1p-106)};
    }
    return {reduceAngleFar(x, t), 0.0};
}

}  // namespace zv::elementary::detail
