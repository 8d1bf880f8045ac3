#include "bars/fft_core.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "core/elementary.h"
#include "core/numeric.h"
#include "core/processor.h"

namespace zv {

int32_t reverseBits(int32_t index, uint8_t numBits) {
    const uint8_t last = subU8(numBits, 1);  // the loop bound fails for zero bits
    int32_t result = 0;
    for (int32_t bit = 0; bit <= last; ++bit) {
        result = mul32(result, 2) | (index & 1);
        index /= 2;  // truncates toward zero: -1 / 2 is 0
    }
    return result;
}

namespace {

constexpr double angleNumerator = 6.283185;  // slightly below 2 pi, as it always was

// The twiddle pairs of every stage. Each block of a stage starts at (1, 0) and walks the
// unit circle by the same two-sine recurrence, so the sequence is the same for every block
// and every transform: worked out once, bit for bit as the recurrence gives it, and kept as
// the doubles the butterflies widen them to. Stage `halfBlock` keeps its pairs at
// [halfBlock - 1, 2 * halfBlock - 1).
struct Twiddles {
    std::array<double, FftCore::size - 1> re{};
    std::array<double, FftCore::size - 1> im{};

    Twiddles() {
        for (int32_t halfBlock = 1, blockSize = 2; blockSize <= FftCore::size;
             halfBlock = blockSize, blockSize *= 2) {
            const float delta = toFloat(angleNumerator / blockSize);
            float alpha = toFloat(elementary::sin(0.5 * delta));
            alpha = toFloat(2.0 * alpha * alpha);
            const float beta = toFloat(elementary::sin(delta));
            float ar = 1;
            float ai = 0;
            for (int32_t n = 0; n < halfBlock; ++n) {
                re[halfBlock - 1 + n] = ar;
                im[halfBlock - 1 + n] = ai;
                const float d = toFloat(double{alpha} * ar + double{beta} * ai);
                ai = toFloat(ai - (double{alpha} * ai - double{beta} * ar));
                ar = toFloat(double{ar} - d);
            }
        }
    }
};

const Twiddles& twiddles() {
    static const Twiddles table;
    return table;
}

// Two butterflies side by side, in the same double operations and float stores as one at a
// time. Inputs are 16-bit samples: 1024 of them sum to below 2^26, so no float store can
// overflow and the stores need no check.
inline void butterflyPair(float* re, float* im, int32_t j, int32_t k, const double* wr,
                          const double* wi) {
    const __m128d rk = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<double*>(re + k))));
    const __m128d ik = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<double*>(im + k))));
    const __m128d rj = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<double*>(re + j))));
    const __m128d ij = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<double*>(im + j))));
    const __m128d cr = _mm_loadu_pd(wr);
    const __m128d ci = _mm_loadu_pd(wi);
    const __m128d tr =
        _mm_cvtps_pd(_mm_cvtpd_ps(_mm_sub_pd(_mm_mul_pd(cr, rk), _mm_mul_pd(ci, ik))));
    const __m128d ti =
        _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(ci, rk), _mm_mul_pd(cr, ik))));
    const auto store = [](float* at, __m128d v) {
        _mm_store_sd(reinterpret_cast<double*>(at), _mm_castps_pd(_mm_cvtpd_ps(v)));
    };
    store(re + k, _mm_sub_pd(rj, tr));
    store(im + k, _mm_sub_pd(ij, ti));
    store(re + j, _mm_add_pd(rj, tr));
    store(im + j, _mm_add_pd(ij, ti));
}

// The stages after the first, whose blocks hold two butterflies or more.
void laterStages(float* re, float* im, const Twiddles& w) {
    for (int32_t halfBlock = 2, blockSize = 4; blockSize <= FftCore::size;
         halfBlock = blockSize, blockSize *= 2) {
        const double* wr = &w.re[halfBlock - 1];
        const double* wi = &w.im[halfBlock - 1];
        for (int32_t i = 0; i < FftCore::size; i += blockSize) {
            for (int32_t n = 0; n < halfBlock; n += 2) {
                butterflyPair(re, im, i + n, i + n + halfBlock, wr + n, wi + n);
            }
        }
    }
}

// Four butterflies side by side where the processor has AVX: the same double operations in
// wider registers, so the same bits. They work on the values in place, wherever they were
// loaded from. The last sums and differences, of two floats each, are float operations: a
// double holds more than twice a float's 24 bits and two more, so rounding the double sum to
// float gives the float sum, one rounding of the exact value (the innocuous double rounding
// of addition). That spares the widening of the j side and of the twiddled values.
__attribute__((target("avx"))) inline void butterflyFour(__m128& rj, __m128& ij, __m128& rk,
                                                         __m128& ik, __m256d cr, __m256d ci) {
    const __m256d rkd = _mm256_cvtps_pd(rk);
    const __m256d ikd = _mm256_cvtps_pd(ik);
    const __m128 tr =
        _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_mul_pd(cr, rkd), _mm256_mul_pd(ci, ikd)));
    const __m128 ti =
        _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(ci, rkd), _mm256_mul_pd(cr, ikd)));
    rk = _mm_sub_ps(rj, tr);
    ik = _mm_sub_ps(ij, ti);
    rj = _mm_add_ps(rj, tr);
    ij = _mm_add_ps(ij, ti);
}

// The four butterflies of places j to j + 3 with k to k + 3.
__attribute__((target("avx"))) inline void butterflyQuad(float* re, float* im, int32_t j, int32_t k,
                                                         const double* wr, const double* wi) {
    __m128 rj = _mm_loadu_ps(re + j), ij = _mm_loadu_ps(im + j);
    __m128 rk = _mm_loadu_ps(re + k), ik = _mm_loadu_ps(im + k);
    butterflyFour(rj, ij, rk, ik, _mm256_loadu_pd(wr), _mm256_loadu_pd(wi));
    _mm_storeu_ps(re + k, rk);
    _mm_storeu_ps(im + k, ik);
    _mm_storeu_ps(re + j, rj);
    _mm_storeu_ps(im + j, ij);
}

// The stage of two butterflies per block takes two blocks, eight places, at a time: places
// 0, 1, 4, 5 are their j sides and 2, 3, 6, 7 their k sides. Joining is the same shuffle
// of the two sides.
inline void splitPairs(const float* at, __m128& j, __m128& k) {
    const __m128 low = _mm_loadu_ps(at), high = _mm_loadu_ps(at + 4);
    j = _mm_shuffle_ps(low, high, _MM_SHUFFLE(1, 0, 1, 0));
    k = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 2, 3, 2));
}
inline void joinPairs(float* at, __m128 j, __m128 k) {
    _mm_storeu_ps(at, _mm_shuffle_ps(j, k, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm_storeu_ps(at + 4, _mm_shuffle_ps(j, k, _MM_SHUFFLE(3, 2, 3, 2)));
}

__attribute__((target("avx"))) void secondStageFourWide(float* re, float* im, const Twiddles& w) {
    const __m256d cr = _mm256_setr_pd(w.re[1], w.re[2], w.re[1], w.re[2]);
    const __m256d ci = _mm256_setr_pd(w.im[1], w.im[2], w.im[1], w.im[2]);
    for (int32_t at = 0; at < FftCore::size; at += 8) {
        __m128 rj, rk, ij, ik;
        splitPairs(re + at, rj, rk);
        splitPairs(im + at, ij, ik);
        butterflyFour(rj, ij, rk, ik, cr, ci);
        joinPairs(re + at, rj, rk);
        joinPairs(im + at, ij, ik);
    }
}

// Eight floats widened to doubles, and eight doubles rounded to floats: the zero-masking
// forms with every lane kept, as the plain ones trip the compiler's warning of an
// uninitialized value.
__attribute__((target("avx512f"))) inline __m512d widenEight(__m256 v) {
    return _mm512_maskz_cvtps_pd(0xFF, v);
}
__attribute__((target("avx512f"))) inline __m256 narrowEight(__m512d v) {
    return _mm512_maskz_cvtpd_ps(0xFF, v);
}

// Eight side by side where it has AVX-512F, again in the same operations, the last sums
// and differences in float as with four.
__attribute__((target("avx512f"))) inline void butterflyEight(__m256& rj, __m256& ij, __m256& rk,
                                                              __m256& ik, __m512d cr, __m512d ci) {
    const __m512d rkd = widenEight(rk);
    const __m512d ikd = widenEight(ik);
    const __m256 tr = narrowEight(_mm512_sub_pd(_mm512_mul_pd(cr, rkd), _mm512_mul_pd(ci, ikd)));
    const __m256 ti = narrowEight(_mm512_add_pd(_mm512_mul_pd(ci, rkd), _mm512_mul_pd(cr, ikd)));
    rk = _mm256_sub_ps(rj, tr);
    ik = _mm256_sub_ps(ij, ti);
    rj = _mm256_add_ps(rj, tr);
    ij = _mm256_add_ps(ij, ti);
}

// The eight butterflies of places j to j + 7 with k to k + 7.
__attribute__((target("avx512f"))) inline void butterflyOctet(float* re, float* im, int32_t j,
                                                              int32_t k, const double* wr,
                                                              const double* wi) {
    __m256 rj = _mm256_loadu_ps(re + j), ij = _mm256_loadu_ps(im + j);
    __m256 rk = _mm256_loadu_ps(re + k), ik = _mm256_loadu_ps(im + k);
    butterflyEight(rj, ij, rk, ik, _mm512_loadu_pd(wr), _mm512_loadu_pd(wi));
    _mm256_storeu_ps(re + k, rk);
    _mm256_storeu_ps(im + k, ik);
    _mm256_storeu_ps(re + j, rj);
    _mm256_storeu_ps(im + j, ij);
}

// The stages of two and of four butterflies per block, eight butterflies at a time from
// sixteen places. With two per block, the in-lane shuffle of the pairs above takes places
// 0, 1, 8, 9, 4, 5, 12, 13 as the j sides (butterflies 0, 1, 0, 1, ... of their blocks);
// with four, the halves 0 to 3 and 8 to 11 are the j sides (butterflies 0 to 3, twice).
// Each side joins back with the same shuffle.
__attribute__((target("avx512f"))) inline void splitPairsEight(const float* at, __m256& j,
                                                               __m256& k) {
    const __m256 low = _mm256_loadu_ps(at), high = _mm256_loadu_ps(at + 8);
    j = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(1, 0, 1, 0));
    k = _mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 2, 3, 2));
}
__attribute__((target("avx512f"))) inline void joinPairsEight(float* at, __m256 j, __m256 k) {
    _mm256_storeu_ps(at, _mm256_shuffle_ps(j, k, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm256_storeu_ps(at + 8, _mm256_shuffle_ps(j, k, _MM_SHUFFLE(3, 2, 3, 2)));
}
__attribute__((target("avx512f"))) inline void splitQuadsEight(const float* at, __m256& j,
                                                               __m256& k) {
    const __m256 low = _mm256_loadu_ps(at), high = _mm256_loadu_ps(at + 8);
    j = _mm256_permute2f128_ps(low, high, 0x20);
    k = _mm256_permute2f128_ps(low, high, 0x31);
}
__attribute__((target("avx512f"))) inline void joinQuadsEight(float* at, __m256 j, __m256 k) {
    _mm256_storeu_ps(at, _mm256_permute2f128_ps(j, k, 0x20));
    _mm256_storeu_ps(at + 8, _mm256_permute2f128_ps(j, k, 0x31));
}

// One of those stages over every sixteen places, `split` gathering the j and k sides and
// `join` putting them back.
template <auto split, auto join>
__attribute__((target("avx512f"))) inline void stageOfSixteens(float* re, float* im, __m512d cr,
                                                               __m512d ci) {
    for (int32_t at = 0; at < FftCore::size; at += 16) {
        __m256 rj, rk, ij, ik;
        split(re + at, rj, rk);
        split(im + at, ij, ik);
        butterflyEight(rj, ij, rk, ik, cr, ci);
        join(re + at, rj, rk);
        join(im + at, ij, ik);
    }
}

__attribute__((target("avx512f"))) void secondAndThirdStagesEightWide(float* re, float* im,
                                                                      const Twiddles& w) {
    stageOfSixteens<splitPairsEight, joinPairsEight>(
        re, im,
        _mm512_setr_pd(w.re[1], w.re[2], w.re[1], w.re[2], w.re[1], w.re[2], w.re[1], w.re[2]),
        _mm512_setr_pd(w.im[1], w.im[2], w.im[1], w.im[2], w.im[1], w.im[2], w.im[1], w.im[2]));
    stageOfSixteens<splitQuadsEight, joinQuadsEight>(
        re, im,
        _mm512_setr_pd(w.re[3], w.re[4], w.re[5], w.re[6], w.re[3], w.re[4], w.re[5], w.re[6]),
        _mm512_setr_pd(w.im[3], w.im[4], w.im[5], w.im[6], w.im[3], w.im[4], w.im[5], w.im[6]));
}

// The stages with two butterflies per block, then the rest four at a time.
__attribute__((target("avx"))) void laterStagesFourWide(float* re, float* im, const Twiddles& w) {
    secondStageFourWide(re, im, w);
    for (int32_t halfBlock = 4, blockSize = 8; blockSize <= FftCore::size;
         halfBlock = blockSize, blockSize *= 2) {
        const double* wr = &w.re[halfBlock - 1];
        const double* wi = &w.im[halfBlock - 1];
        for (int32_t i = 0; i < FftCore::size; i += blockSize) {
            for (int32_t n = 0; n < halfBlock; n += 4) {
                butterflyQuad(re, im, i + n, i + n + halfBlock, wr + n, wi + n);
            }
        }
    }
}

// The same with every stage eight at a time.
__attribute__((target("avx512f"))) void laterStagesEightWide(float* re, float* im,
                                                             const Twiddles& w) {
    secondAndThirdStagesEightWide(re, im, w);
    for (int32_t halfBlock = 8, blockSize = 16; blockSize <= FftCore::size;
         halfBlock = blockSize, blockSize *= 2) {
        const double* wr = &w.re[halfBlock - 1];
        const double* wi = &w.im[halfBlock - 1];
        for (int32_t i = 0; i < FftCore::size; i += blockSize) {
            for (int32_t n = 0; n < halfBlock; n += 8) {
                butterflyOctet(re, im, i + n, i + n + halfBlock, wr + n, wi + n);
            }
        }
    }
}

// The first stage, from the samples into places. The table is the bit reversal, its own
// inverse: place p holds sample table[p], and the pair the stage joins, places 2m and
// 2m + 1, holds samples t and t + 512, t being table[2m] (below 512). That stage's twiddle
// is (1, 0) and its inputs are whole numbers below 2^15, so its float operations are exact:
// a sum and a difference, and +0 for the imaginary parts. The sums and differences are
// worked out in sample order, eight at a time, and each pair then moves to its places.
void firstStage(const int16_t* in, const std::array<int32_t, FftCore::size>& table, float* re,
                float* im) {
    constexpr int32_t half = FftCore::size / 2;
    alignas(16) std::array<float, FftCore::size> pairs;  // sum and difference of t at 2t
    const auto widen = [](__m128i low16) { return _mm_srai_epi32(low16, 16); };
    for (int32_t t = 0; t < half; t += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + t));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + t + half));
        // Each sample in the high half of a 32-bit lane, shifted down with its sign.
        const __m128i aLow = widen(_mm_unpacklo_epi16(a, a)),
                      aHigh = widen(_mm_unpackhi_epi16(a, a));
        const __m128i bLow = widen(_mm_unpacklo_epi16(b, b)),
                      bHigh = widen(_mm_unpackhi_epi16(b, b));
        const __m128 sumLow = _mm_cvtepi32_ps(_mm_add_epi32(aLow, bLow));
        const __m128 sumHigh = _mm_cvtepi32_ps(_mm_add_epi32(aHigh, bHigh));
        const __m128 differenceLow = _mm_cvtepi32_ps(_mm_sub_epi32(aLow, bLow));
        const __m128 differenceHigh = _mm_cvtepi32_ps(_mm_sub_epi32(aHigh, bHigh));
        float* at = &pairs[static_cast<size_t>(2 * t)];
        _mm_store_ps(at, _mm_unpacklo_ps(sumLow, differenceLow));
        _mm_store_ps(at + 4, _mm_unpackhi_ps(sumLow, differenceLow));
        _mm_store_ps(at + 8, _mm_unpacklo_ps(sumHigh, differenceHigh));
        _mm_store_ps(at + 12, _mm_unpackhi_ps(sumHigh, differenceHigh));
    }
    for (int32_t p = 0; p < FftCore::size; p += 2) {
        std::memcpy(re + p, &pairs[static_cast<size_t>(2 * table[static_cast<size_t>(p)])],
                    2 * sizeof(float));
    }
    std::fill(im, im + FftCore::size, 0.0f);
}

}  // namespace

void FftCore::transform(const ArrayView<int16_t>& realIn, const ArrayView<float>& realOut) {
    if (!(realIn.contains(0) && realIn.contains(size - 1) && realOut.contains(0) &&
          realOut.contains(size - 1))) {
        // An index is missing: the values before it are placed, and it fails there.
        for (int32_t i = 0; i < size; ++i) {
            const int32_t j = BitReverseTable[i];
            realOut[j] = static_cast<float>(realIn[i]);
            ImagScratch[j] = 0;
        }
    }
    float* re = &realOut[0];
    float* im = ImagScratch.data();
    firstStage(&realIn[0], BitReverseTable, re, im);
    fftCoreStages(re, im, widestSimdLevel());
}

void fftCoreStages(float* re, float* im, SimdLevel level) {
    switch (level) {
        case SimdLevel::Sse2:
            laterStages(re, im, twiddles());
            return;
        case SimdLevel::Avx:
            laterStagesFourWide(re, im, twiddles());
            return;
        case SimdLevel::Avx512:
            laterStagesEightWide(re, im, twiddles());
            return;
    }
}

}  // namespace zv
