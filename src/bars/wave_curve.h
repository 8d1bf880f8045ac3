#pragma once

#include <cmath>
#include <cstdint>

#include "bars/wave_angles.h"
#include "bars/wave_point.h"
#include "core/numeric.h"

namespace zv {

// The points of one FrequencyWaves curve: column x at
//   (x + xo, s + yc + yo), xo = amplitude sin a, s = r sin a, yc = 50 cos a + height / 2,
// a = theta(x) + phase, each of xo, s and yc stored as a float and the point rounded to
// integers.
//
// Each coordinate comes straight from the approximate sine and cosine (see WavePoint) in
// doubles, without the floats: those change it by less than 2^-24 of each term, the
// approximation and the roundings of the sums by far less, so the exact coordinate lies
// within 2^-22 of the sum of the terms' magnitudes of the approximate one. When that leaves
// the nearest integer unambiguous it is the point; otherwise, a few points in ten thousand,
// the floats are worked out one by one.
class WaveCurve {
  public:
    struct Vertex {
        int32_t x;
        int32_t y;
    };

    WaveCurve(const WaveAngles::Phase& phase, float amplitude, int32_t r, float height,
              int16_t last);

    Vertex at(int16_t x, const WaveAngles::Column& column) const {
        const WavePoint p(column, phase_);
        const double xa = x + p.sin() * amplitude_;
        const double ya = p.sin() * r_ + (p.cos() * 50 + halfHeight_) + column.offset;
        const int32_t xn = detail::convertToNearest(xa);
        const int32_t yn = detail::convertToNearest(ya);
        // Out of range, cvtsd2si gives INT32_MIN, and NaN fails the comparisons: both go the
        // long way, which fails as it must.
        if (std::fabs(xa - xn) < xSettled_ && std::fabs(ya - yn) < ySettled_) [[likely]] {
            return {xn, yn};
        }
        return exactly(x, column);
    }

  private:
    Vertex exactly(int16_t x, const WaveAngles::Column& column) const;

    const WaveAngles::Phase& phase_;
    double amplitude_;
    double r_;
    double halfHeight_;
    // How far from the nearest integer a coordinate may lie and still round to it surely.
    double xSettled_;
    double ySettled_;
};

}  // namespace zv
