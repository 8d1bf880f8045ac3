#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "bars/wave_angles.h"
#include "core/numeric.h"

namespace zv {

// The points of one FrequencyWaves curve: column x at
//   (x + xo, s + yc + yo), xo = amplitude sin a, s = r sin a, yc = 50 cos a + height / 2,
// a = theta(x) + phase, each of xo, s and yc stored as a float and the point rounded to
// integers.
//
// Both coordinates come at once, in the two halves of an SSE2 register, straight from the
// sines and cosines of the column and the phase p, without the floats: by the angle-sum
// formulas the point is
//   sin theta (amplitude cos p, r cos p - 50 sin p)
//   + cos theta (amplitude sin p, r sin p + 50 cos p) + (x, yo) + (0, height / 2),
// the pairs that hold p made once a curve. The floats change a coordinate by less than 2^-24
// of each term; the kept sines and cosines, each within 2^-54, and the roundings of the
// doubles by less than 2^-49 of the terms' magnitudes. So the exact coordinate lies within
// 2^-22 of the sum of those magnitudes (|amplitude| + last across, |r| + 100 + |height| / 2
// down) of the approximate one. When that leaves the nearest integer unambiguous it is the
// point; otherwise, about one point in a thousand, the floats are worked out one by one (see
// WavePoint).
class WaveCurve {
  public:
    struct Vertex {
        int32_t x;
        int32_t y;
    };

    WaveCurve(const WaveAngles::Phase& phase, float amplitude, int32_t r, float height,
              int16_t last);

    Vertex at(const WaveAngles::Column& column) const {
        // Unaligned loads: the 32-bit Windows heap keeps only 8-byte alignment.
        const __m128d sinCos = _mm_loadu_pd(&column.sin);
        const __m128d terms = _mm_add_pd(_mm_mul_pd(_mm_unpacklo_pd(sinCos, sinCos), bySin_),
                                         _mm_mul_pd(_mm_unpackhi_pd(sinCos, sinCos), byCos_));
        const __m128d point = _mm_add_pd(_mm_add_pd(terms, _mm_loadu_pd(&column.x)), centre_);
        const __m128i nearest = _mm_cvtpd_epi32(point);
        // All bits but the signs: and-ed in, they leave the magnitudes.
        const __m128d magnitudeBits = _mm_castsi128_pd(_mm_srli_epi64(_mm_set1_epi32(-1), 1));
        const __m128d distance =
            _mm_and_pd(_mm_sub_pd(point, _mm_cvtepi32_pd(nearest)), magnitudeBits);
        // Out of range, the conversion gives INT32_MIN, and NaN fails the comparison: both go
        // the long way, which fails as it must.
        if (_mm_movemask_pd(_mm_cmplt_pd(distance, settled_)) == 3) [[likely]] {
            return {_mm_cvtsi128_si32(nearest),
                    _mm_cvtsi128_si32(_mm_shuffle_epi32(nearest, _MM_SHUFFLE(1, 1, 1, 1)))};
        }
        return exactly(column);
    }

  private:
    Vertex exactly(const WaveAngles::Column& column) const;

    const WaveAngles::Phase& phase_;
    double amplitude_;
    double r_;
    double halfHeight_;
    // The pairs that multiply sin theta and cos theta, and the one added last.
    __m128d bySin_;
    __m128d byCos_;
    __m128d centre_;
    // How far from the nearest integer each coordinate may lie and still round to it surely.
    __m128d settled_;
};

}  // namespace zv
