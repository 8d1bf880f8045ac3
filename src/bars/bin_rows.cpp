#include "bars/bin_rows.h"

#include <immintrin.h>

#include <cmath>

#include "core/four_floats.h"
#include "core/numeric.h"

namespace zv {

namespace {

// The rows of four bins, in the same correctly rounded double operations as one at a time,
// when every one of them lies strictly inside the 16-bit conversion's range; otherwise (a
// NaN root, a row beyond the range) nothing is written and the bins are left to the
// checked pass, which fails where it must.
bool fourRows(const float* values, double divisor, double height, int16_t* rows) {
    const __m128 v = magnitudes(_mm_loadu_ps(values));
    const __m128d over = _mm_set1_pd(divisor), from = _mm_set1_pd(height);
    const __m128d low = _mm_sub_pd(from, _mm_sqrt_pd(_mm_div_pd(_mm_cvtps_pd(v), over)));
    const __m128d high =
        _mm_sub_pd(from, _mm_sqrt_pd(_mm_div_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), over)));
    const __m128d lowest = _mm_set1_pd(-32768.5), highest = _mm_set1_pd(32767.5);
    const auto inside = [&](__m128d r) {
        return _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(r, lowest), _mm_cmplt_pd(r, highest))) == 3;
    };
    if (!(inside(low) && inside(high))) {
        return false;
    }
    const __m128i rows32 = _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows), _mm_packs_epi32(rows32, rows32));
    return true;
}

// The same four in one AVX register.
__attribute__((target("avx"))) bool fourRowsWide(const float* values, double divisor, double height,
                                                 int16_t* rows) {
    const __m256d v = _mm256_cvtps_pd(magnitudes(_mm_loadu_ps(values)));
    const __m256d r = _mm256_sub_pd(_mm256_set1_pd(height),
                                    _mm256_sqrt_pd(_mm256_div_pd(v, _mm256_set1_pd(divisor))));
    const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(r, _mm256_set1_pd(-32768.5), _CMP_GT_OQ),
                                         _mm256_cmp_pd(r, _mm256_set1_pd(32767.5), _CMP_LT_OQ));
    if (_mm256_movemask_pd(inside) != 0xF) {
        return false;
    }
    const __m128i rows32 = _mm256_cvtpd_epi32(r);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows), _mm_packs_epi32(rows32, rows32));
    return true;
}

}  // namespace

BinRows::BinRows(const ArrayView<float>& values, double divisor, float height, int16_t last,
                 SimdLevel level) {
    // Whole groups of four present bins first, up to the first group that would fail.
    const auto four = level == SimdLevel::Sse2 ? &fourRows : &fourRowsWide;
    while (count + 3 <= last && values.contains(count) && values.contains(count + 3) &&
           four(&values[count], divisor, height, &rows[static_cast<size_t>(count)])) {
        count = static_cast<int16_t>(count + 4);
    }
    try {
        for (; count <= last; count = add16(count, 1)) {
            const float value = values[count];
            rows[static_cast<size_t>(count)] =
                toInt16(height - checkedSqrt(std::fabs(double{value}) / divisor));
        }
    } catch (const RuntimeError&) {
        failure = std::current_exception();
    }
}

}  // namespace zv
