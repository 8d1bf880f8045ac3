#pragma once

// The few SSE2 pieces the four-wide float loops share. Each is exact: a bitwise choice or
// the clearing of a sign bit.

#include <emmintrin.h>

namespace zv {

// The magnitude of each of four floats, as std::fabs gives it.
inline __m128 magnitudes(__m128 v) {
    return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
}

// `yes` in the lanes where `mask` (a comparison's result) is set, `no` in the others.
inline __m128 choose(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

}  // namespace zv
