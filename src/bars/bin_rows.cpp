#include "bars/bin_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "core/four_floats.h"
#include "core/numeric.h"

namespace zv {

namespace {

// What each magnitude is divided by. A power of two divides exactly as multiplying by its
// inverse does, both rounding the same exact quotient, and the product is the cheaper.
struct Divisor {
    double value;
    bool byInverse;
    double inverse;

    explicit Divisor(double d) : value(d) {
        int exponent = 0;
        byInverse = std::frexp(d, &exponent) == 0.5 && exponent > -1021 && exponent < 1022;
        inverse = byInverse ? 1 / d : 0;
    }
};

// The rows of groups of four bins, in the same correctly rounded double operations as one at
// a time, while every row of a group lies strictly inside the 16-bit conversion's range:
// the group with a NaN root or a row beyond the range is not written, and the count of
// whole groups written comes back, leaving the rest to the checked pass, which fails where
// it must.
int32_t fourRowsAtATime(const float* values, int32_t groups, Divisor divisor, double height,
                        int16_t* rows) {
    const __m128d over = _mm_set1_pd(divisor.value), times = _mm_set1_pd(divisor.inverse);
    const __m128d from = _mm_set1_pd(height);
    const __m128d lowest = _mm_set1_pd(-32768.5), highest = _mm_set1_pd(32767.5);
    const auto row = [&](__m128 v) {
        const __m128d m = _mm_cvtps_pd(v);
        return _mm_sub_pd(
            from, _mm_sqrt_pd(divisor.byInverse ? _mm_mul_pd(m, times) : _mm_div_pd(m, over)));
    };
    const auto inside = [&](__m128d r) {
        return _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(r, lowest), _mm_cmplt_pd(r, highest))) == 3;
    };
    for (int32_t group = 0; group < groups; ++group, values += 4, rows += 4) {
        const __m128 v = magnitudes(_mm_loadu_ps(values));
        const __m128d low = row(v), high = row(_mm_movehl_ps(v, v));
        if (!(inside(low) && inside(high))) {
            return group;
        }
        const __m128i rows32 = _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows), _mm_packs_epi32(rows32, rows32));
    }
    return groups;
}

// The same, each group in one AVX register.
__attribute__((target("avx"))) int32_t fourRowsAtATimeWide(const float* values, int32_t groups,
                                                           Divisor divisor, double height,
                                                           int16_t* rows) {
    const __m256d over = _mm256_set1_pd(divisor.value), times = _mm256_set1_pd(divisor.inverse);
    const __m256d from = _mm256_set1_pd(height);
    const __m256d lowest = _mm256_set1_pd(-32768.5), highest = _mm256_set1_pd(32767.5);
    for (int32_t group = 0; group < groups; ++group, values += 4, rows += 4) {
        const __m256d m = _mm256_cvtps_pd(magnitudes(_mm_loadu_ps(values)));
        const __m256d r = _mm256_sub_pd(
            from,
            _mm256_sqrt_pd(divisor.byInverse ? _mm256_mul_pd(m, times) : _mm256_div_pd(m, over)));
        const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(r, lowest, _CMP_GT_OQ),
                                             _mm256_cmp_pd(r, highest, _CMP_LT_OQ));
        if (_mm256_movemask_pd(inside) != 0xF) {
            return group;
        }
        const __m128i rows32 = _mm256_cvtpd_epi32(r);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows), _mm_packs_epi32(rows32, rows32));
    }
    return groups;
}

// Eight rows at a time, two groups of four, where the processor has AVX-512F; a last group
// of four left alone is worked out four-wide. The roots and conversions are the
// zero-masking forms with every lane kept, as the plain ones trip the compiler's warning of
// an uninitialized value.
__attribute__((target("avx512f"))) int32_t eightRowsAtATime(const float* values, int32_t groups,
                                                            Divisor divisor, double height,
                                                            int16_t* rows) {
    const __m512d over = _mm512_set1_pd(divisor.value), times = _mm512_set1_pd(divisor.inverse);
    const __m512d from = _mm512_set1_pd(height);
    const __m512d lowest = _mm512_set1_pd(-32768.5), highest = _mm512_set1_pd(32767.5);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    int32_t group = 0;
    for (; group + 2 <= groups; group += 2, values += 8, rows += 8) {
        const __m512d m =
            _mm512_maskz_cvtps_pd(0xFF, _mm256_and_ps(_mm256_loadu_ps(values), magnitude));
        const __m512d r = _mm512_sub_pd(
            from, _mm512_maskz_sqrt_pd(
                      0xFF, divisor.byInverse ? _mm512_mul_pd(m, times) : _mm512_div_pd(m, over)));
        if ((_mm512_cmp_pd_mask(r, lowest, _CMP_GT_OQ) &
             _mm512_cmp_pd_mask(r, highest, _CMP_LT_OQ)) != 0xFF) {
            // One of the two groups fails: the first may still be whole.
            return group + fourRowsAtATimeWide(values, 1, divisor, height, rows);
        }
        const __m256i rows32 = _mm512_maskz_cvtpd_epi32(0xFF, r);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(rows),
            _mm_packs_epi32(_mm256_castsi256_si128(rows32), _mm256_extractf128_si256(rows32, 1)));
    }
    return group + fourRowsAtATimeWide(values, groups - group, divisor, height, rows);
}

}  // namespace

BinRows::BinRows(const ArrayView<float>& values, double divisor, float height, int16_t last,
                 SimdLevel level) {
    // Whole groups of four present bins first, up to the first group that would fail.
    if (last >= 0 && values.contains(0)) {
        const int32_t present =
            std::min({int32_t{last}, values.upperBound(), FftCore::size - 1}) + 1;
        const auto groups = level == SimdLevel::Sse2  ? &fourRowsAtATime
                            : level == SimdLevel::Avx ? &fourRowsAtATimeWide
                                                      : &eightRowsAtATime;
        count = static_cast<int16_t>(
            4 * groups(&values[0], present / 4, Divisor(divisor), height, rows.data()));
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
