#pragma once

#include <cmath>

#include "bars/wave_angles.h"
#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {

// One point of a FrequencyWaves curve, at the angle theta + phase of a column and a phase,
// and the floats its drawing makes of that angle's sine and cosine.
//
// The angle's double is the exact sum of the two floats: neither reaches 2^24 (the phase
// stays below 101, a column's angle is below 2^22 on the largest surface), and neither has
// bits below 2^-28 (the least column angle is about 0.035), so the sum needs fewer than 53.
// sin(theta + phase) = sin theta cos phase + cos theta sin phase (and the cosine likewise)
// from the kept parts, each within an ulp, is within 2^-50 of the correctly rounded sine,
// not on it. But the curves need it only as the float of a product k sin, or of a sum
// k cos + c: worked out from the approximate value, such a double lands within
// (|k| + |c|) 2^-49 of the same expression worked out from the correctly rounded one
// (2^-50 |k| carried from the sine, 2^-53 (|k| + |c|) from each of the four roundings on the
// two ways). Rounding to float is monotonic: when both ends of a window eight times as wide
// round to the same float, so does that expression, and the approximation gives it. Only
// when a float's rounding boundary falls inside, about once in a few million, does the point
// take the correctly rounded sine or cosine of its angle instead.
class WavePoint {
  public:
    // `theta` is the column's angle, WaveAngles::theta(column.x).
    WavePoint(float theta, const WaveAngles::Column& column, const WaveAngles::Phase& phase)
        : theta_(theta),
          phase_(phase),
          sin_(column.sin * phase.cos + column.cos * phase.sin),
          cos_(column.cos * phase.cos - column.sin * phase.sin) {}

    // sin(angle) * k as a float.
    float sinTimes(double k) const {
        return settled(sin_ * k, std::fabs(k),
                       [&] { return toFloat(elementary::sin(angle()) * k); });
    }
    // cos(angle) * k + c as a float.
    float cosTimesPlus(double k, double c) const {
        return settled(cos_ * k + c, std::fabs(k) + std::fabs(c),
                       [&] { return toFloat(elementary::cos(angle()) * k + c); });
    }

  private:
    double angle() const { return double{theta_} + phase_.value; }

    // The float of `approximate`, off the exact expression by at most 2^-49 `scale`, when
    // that settles it, or else `exact()`.
    template <class Exact>
    static float settled(double approximate, double scale, Exact exact) {
        const double window = scale * 0x1p-46;
        if (static_cast<float>(approximate - window) == static_cast<float>(approximate + window))
            [[likely]] {
            return toFloat(approximate);
        }
        return exact();
    }

    float theta_;
    const WaveAngles::Phase& phase_;
    double sin_;
    double cos_;
};

}  // namespace zv
