#include "bars/fft_core.h"

#include <immintrin.h>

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
// wider registers, so the same bits.
__attribute__((target("avx"))) inline void butterflyQuad(float* re, float* im, int32_t j, int32_t k,
                                                         const double* wr, const double* wi) {
    const __m256d rk = _mm256_cvtps_pd(_mm_loadu_ps(re + k));
    const __m256d ik = _mm256_cvtps_pd(_mm_loadu_ps(im + k));
    const __m256d rj = _mm256_cvtps_pd(_mm_loadu_ps(re + j));
    const __m256d ij = _mm256_cvtps_pd(_mm_loadu_ps(im + j));
    const __m256d cr = _mm256_loadu_pd(wr);
    const __m256d ci = _mm256_loadu_pd(wi);
    const __m256d tr = _mm256_cvtps_pd(
        _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_mul_pd(cr, rk), _mm256_mul_pd(ci, ik))));
    const __m256d ti = _mm256_cvtps_pd(
        _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(ci, rk), _mm256_mul_pd(cr, ik))));
    _mm_storeu_ps(re + k, _mm256_cvtpd_ps(_mm256_sub_pd(rj, tr)));
    _mm_storeu_ps(im + k, _mm256_cvtpd_ps(_mm256_sub_pd(ij, ti)));
    _mm_storeu_ps(re + j, _mm256_cvtpd_ps(_mm256_add_pd(rj, tr)));
    _mm_storeu_ps(im + j, _mm256_cvtpd_ps(_mm256_add_pd(ij, ti)));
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

// Eight side by side where it has AVX-512F, again in the same operations.
__attribute__((target("avx512f"))) inline void butterflyOctet(float* re, float* im, int32_t j,
                                                              int32_t k, const double* wr,
                                                              const double* wi) {
    const __m512d rk = widenEight(_mm256_loadu_ps(re + k));
    const __m512d ik = widenEight(_mm256_loadu_ps(im + k));
    const __m512d rj = widenEight(_mm256_loadu_ps(re + j));
    const __m512d ij = widenEight(_mm256_loadu_ps(im + j));
    const __m512d cr = _mm512_loadu_pd(wr);
    const __m512d ci = _mm512_loadu_pd(wi);
    const __m512d tr =
        widenEight(narrowEight(_mm512_sub_pd(_mm512_mul_pd(cr, rk), _mm512_mul_pd(ci, ik))));
    const __m512d ti =
        widenEight(narrowEight(_mm512_add_pd(_mm512_mul_pd(ci, rk), _mm512_mul_pd(cr, ik))));
    _mm256_storeu_ps(re + k, narrowEight(_mm512_sub_pd(rj, tr)));
    _mm256_storeu_ps(im + k, narrowEight(_mm512_sub_pd(ij, ti)));
    _mm256_storeu_ps(re + j, narrowEight(_mm512_add_pd(rj, tr)));
    _mm256_storeu_ps(im + j, narrowEight(_mm512_add_pd(ij, ti)));
}

// The stages with two butterflies per block, then those with four, then the rest four at a
// time.
__attribute__((target("avx"))) void laterStagesFourWide(float* re, float* im, const Twiddles& w) {
    for (int32_t j = 0; j < FftCore::size; j += 4) {
        butterflyPair(re, im, j, j + 2, &w.re[1], &w.im[1]);
    }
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

// The same with the stages of eight butterflies per block and more eight at a time.
__attribute__((target("avx512f"))) void laterStagesEightWide(float* re, float* im,
                                                             const Twiddles& w) {
    for (int32_t j = 0; j < FftCore::size; j += 4) {
        butterflyPair(re, im, j, j + 2, &w.re[1], &w.im[1]);
    }
    for (int32_t j = 0; j < FftCore::size; j += 8) {
        butterflyQuad(re, im, j, j + 4, &w.re[3], &w.im[3]);
    }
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
    // The table is the bit reversal, its own inverse: place p holds sample table[p], and the
    // pair the first stage joins, places 2m and 2m + 1, holds samples a and a + 512. That
    // stage's twiddle is (1, 0) and its inputs are whole numbers below 2^15, so its float
    // operations are exact: a sum and a difference, and +0 for the imaginary parts.
    const int16_t* in = &realIn[0];
    float* re = &realOut[0];
    float* im = ImagScratch.data();
    for (int32_t p = 0; p < size; p += 2) {
        const int32_t a = in[BitReverseTable[p]];
        const int32_t b = in[BitReverseTable[p + 1]];
        re[p] = static_cast<float>(a + b);
        re[p + 1] = static_cast<float>(a - b);
        im[p] = 0;
        im[p + 1] = 0;
    }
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
