#include "bars/cls_fourier.h"

#include <immintrin.h>

#include <cmath>
#include <new>
#include <numbers>

#include "bars/fft_core.h"
#include "core/elementary.h"
#include "core/numeric.h"
#include "core/processor.h"
#include "platform/high_resolution_counter.h"

namespace zv {

namespace {

constexpr double pi = std::numbers::pi;  // 4 * arctan(1)
constexpr double twoPi = 2 * pi;

}  // namespace

void clsFourier::raiseIndexError() {
    throw RuntimeError(static_cast<int32_t>(ErrorNumber::InvalidPropertyArrayIndex),
                       "Index out of range or number of samples unknown");
}

clsFourier::clsFourier() : CounterFrequency(counterFrequency()) {}

namespace {

// The twiddles of every stage of a transform of `size` values, from the two sines of each
// stage by the recurrence each block runs.
std::vector<clsFourier::ComplexValue> twiddlesFor(int32_t size);

}  // namespace

void clsFourier::setNumberOfSamples(int32_t nuNumSam) {
    if ((nuNumSam & sub32(nuNumSam, 1)) != 0 || nuNumSam <= 1) {
        throw RuntimeError(static_cast<int32_t>(ErrorNumber::InvalidPropertyValue),
                           "Number of samples must be a positive value of the form 2 ^ n");
    }
    const int32_t bits = toInt32(elementary::log(nuNumSam) / elementary::log(2));
    try {
        std::vector<int32_t> slots(static_cast<size_t>(nuNumSam));
        for (int32_t i = 0; i < nuNumSam; ++i) {
            slots[static_cast<size_t>(i)] = reverseBits(i, static_cast<uint8_t>(bits));
        }
        std::vector<ComplexValue> twiddles = twiddlesFor(nuNumSam);
        ComplexValues.assign(static_cast<size_t>(nuNumSam), ComplexValue{});
        InputSlots = std::move(slots);
        Twiddles = std::move(twiddles);
        WindowWeights.clear();
    } catch (const std::bad_alloc&) {
        raise(ErrorNumber::OutOfMemory);
    }
    NotReady = false;
    UpperIndex = nuNumSam - 1;
    BitCount = bits;
    NeedsTransform = true;
}

void clsFourier::computeWindowWeights() {
    std::vector<double> weights(ComplexValues.size());
    for (size_t i = 0; i < weights.size(); ++i) {
        const double angle = static_cast<int32_t>(i) * twoPi / UpperIndex;
        weights[i] = 0.42 - 0.5 * elementary::cos(angle) + 0.08 * elementary::cos(2 * angle);
    }
    WindowWeights = std::move(weights);
}

void clsFourier::setImagIn(int32_t index, double nuValueIn) {
    ComplexValues[inputSlot(index)].Im = checkedDouble(nuValueIn);
    NeedsTransform = true;
}

void clsFourier::setRealIns(std::span<const int16_t> values) {
    const size_t held = heldOf(values.size());
    if (held > 0) {
        ComplexValue* const slots = ComplexValues.data();
        const int32_t* const slotOf = InputSlots.data();
        if (WithTimeWindow != 0) {
            const double* const weights = windowWeights().data();
            for (size_t i = 0; i < held; ++i) {
                slots[slotOf[i]] = {weights[i] * values[i], 0};
            }
        } else {
            for (size_t i = 0; i < held; ++i) {
                slots[slotOf[i]] = {values[i] / 2.0, 0};
            }
        }
        NeedsTransform = true;
    }
    if (held < values.size()) {
        raiseIndexError();
    }
}

void clsFourier::runTransform() {
    NeedsTransform = false;
    StartCount = readCounter();
    transform();
    EndCount = readCounter();
}

double clsFourier::RealOut(int32_t index) {
    return checkedDouble(GetValue(index).Re);
}

double clsFourier::ImagOut(int32_t index) {
    return checkedDouble(GetValue(index).Im);
}

namespace {

// Re Re + Im Im of two values, a in the low half, b in the high, in ComplexOut's operations.
inline __m128d squaredMagnitudes(const clsFourier::ComplexValue& a,
                                 const clsFourier::ComplexValue& b) {
    const __m128d av = _mm_loadu_pd(&a.Re);
    const __m128d bv = _mm_loadu_pd(&b.Re);
    const __m128d aSquares = _mm_mul_pd(av, av);
    const __m128d bSquares = _mm_mul_pd(bv, bv);
    return _mm_add_pd(_mm_unpacklo_pd(aSquares, bSquares), _mm_unpackhi_pd(aSquares, bSquares));
}

// The magnitude of each of `count` values, two at a time; false when one is not finite.
// A magnitude times zero is zero unless it is infinite or NaN, and a NaN stays in the sum.
bool magnitudesOf(const clsFourier::ComplexValue* values, double* out, size_t count) {
    __m128d spoilt = _mm_setzero_pd();
    size_t k = 0;
    for (; k + 1 < count; k += 2) {
        const __m128d m = _mm_sqrt_pd(squaredMagnitudes(values[k], values[k + 1]));
        _mm_storeu_pd(out + k, m);
        spoilt = _mm_add_pd(spoilt, _mm_mul_pd(m, _mm_setzero_pd()));
    }
    if (k < count) {
        const __m128d m = _mm_sqrt_pd(squaredMagnitudes(values[k], values[k]));
        _mm_store_sd(out + k, m);
        spoilt = _mm_add_pd(spoilt, _mm_mul_pd(m, _mm_setzero_pd()));
    }
    return _mm_movemask_pd(_mm_cmpunord_pd(spoilt, spoilt)) == 0;
}

}  // namespace

void clsFourier::ComplexOuts(std::span<double> out) {
    const size_t held = heldOf(out.size());
    if (held > 0 && NeedsTransform) {
        runTransform();
    }
    if (!magnitudesOf(ComplexValues.data(), out.data(), held)) {
        raise(ErrorNumber::Overflow);
    }
    if (held < out.size()) {
        raiseIndexError();
    }
}

float clsFourier::Timing() const {
    return toFloat(
        divide(static_cast<double>(EndCount - StartCount), static_cast<double>(CounterFrequency)) *
        1000);
}

namespace {

std::vector<clsFourier::ComplexValue> twiddlesFor(int32_t size) {
    std::vector<clsFourier::ComplexValue> twiddles;
    twiddles.reserve(static_cast<size_t>(size));
    for (int32_t blockSize = 2; blockSize <= size; blockSize *= 2) {
        const double angle = pi / blockSize;
        const double sine = elementary::sin(angle);
        const double alpha = 2 * sine * sine;
        const double beta = elementary::sin(2 * angle);
        double wRe = 1;
        double wIm = 0;
        for (int32_t j = 0; j < blockSize / 2; ++j) {
            twiddles.push_back({wRe, wIm});
            const double t = alpha * wRe + wIm * beta;
            wIm = wRe * beta + wIm - alpha * wIm;
            wRe = wRe - t;
        }
    }
    return twiddles;
}

// x + w y and x - w y, the real and imaginary parts side by side: the same products and
// sums as the four lines tRe = wRe yRe - yIm wIm, tIm = yIm wRe + wIm yRe, y = x - t,
// x = x + t spell out, a subtraction being the addition of the negated product.
inline void butterfly(clsFourier::ComplexValue& x, clsFourier::ComplexValue& y,
                      const clsFourier::ComplexValue& w) {
    const __m128d xv = _mm_loadu_pd(&x.Re);
    const __m128d yv = _mm_loadu_pd(&y.Re);
    const __m128d byRe = _mm_mul_pd(yv, _mm_set1_pd(w.Re));  // yRe wRe, yIm wRe
    const __m128d byIm =
        _mm_mul_pd(_mm_shuffle_pd(yv, yv, 1), _mm_set1_pd(w.Im));  // yIm wIm, yRe wIm
    const __m128d t = _mm_add_pd(byRe, _mm_xor_pd(byIm, _mm_set_pd(0.0, -0.0)));
    _mm_storeu_pd(&y.Re, _mm_sub_pd(xv, t));
    _mm_storeu_pd(&x.Re, _mm_add_pd(xv, t));
}

// Two butterflies side by side, values j and j + 1 of a block, in the same operations.
__attribute__((target("avx"))) inline void butterflyPair(clsFourier::ComplexValue* x,
                                                         clsFourier::ComplexValue* y,
                                                         const clsFourier::ComplexValue* w) {
    const __m256d xv = _mm256_loadu_pd(&x->Re);
    const __m256d yv = _mm256_loadu_pd(&y->Re);
    const __m256d wv = _mm256_loadu_pd(&w->Re);
    const __m256d byRe = _mm256_mul_pd(yv, _mm256_movedup_pd(wv));
    const __m256d byIm = _mm256_mul_pd(_mm256_permute_pd(yv, 0x5), _mm256_permute_pd(wv, 0xF));
    const __m256d t = _mm256_add_pd(byRe, _mm256_xor_pd(byIm, _mm256_set_pd(0.0, -0.0, 0.0, -0.0)));
    _mm256_storeu_pd(&y->Re, _mm256_sub_pd(xv, t));
    _mm256_storeu_pd(&x->Re, _mm256_add_pd(xv, t));
}

__attribute__((target("avx"))) void stagesFourWide(clsFourier::ComplexValue* values,
                                                   const clsFourier::ComplexValue* stage,
                                                   int32_t upperIndex) {
    for (int32_t i = 0; i <= upperIndex; i += 2) {
        butterfly(values[i], values[i + 1], stage[0]);
    }
    ++stage;
    for (int32_t halfBlock = 2, blockSize = 4; halfBlock <= upperIndex;
         halfBlock = blockSize, blockSize *= 2) {
        for (int32_t i = 0; i <= upperIndex; i += blockSize) {
            for (int32_t j = 0; j < halfBlock; j += 2) {
                butterflyPair(values + i + j, values + i + j + halfBlock, stage + j);
            }
        }
        stage += halfBlock;
    }
}

// Four butterflies side by side, values j to j + 3 of a block, in the same operations.
// AVX-512F has no floating-point exclusive or: the sign bits are flipped as integers. The
// shuffles are the zero-masking forms with every lane kept, as the plain ones trip the
// compiler's warning of an uninitialized value.
__attribute__((target("avx512f"))) inline void butterflyQuad(clsFourier::ComplexValue* x,
                                                             clsFourier::ComplexValue* y,
                                                             const clsFourier::ComplexValue* w) {
    const __m512d xv = _mm512_loadu_pd(&x->Re);
    const __m512d yv = _mm512_loadu_pd(&y->Re);
    const __m512d wv = _mm512_loadu_pd(&w->Re);
    const __m512d byRe = _mm512_mul_pd(yv, _mm512_maskz_movedup_pd(0xFF, wv));
    const __m512d byIm = _mm512_mul_pd(_mm512_maskz_permute_pd(0xFF, yv, 0x55),
                                       _mm512_maskz_permute_pd(0xFF, wv, 0xFF));
    const __m512i realSigns =
        _mm512_set_epi64(0, INT64_MIN, 0, INT64_MIN, 0, INT64_MIN, 0, INT64_MIN);
    const __m512d t = _mm512_add_pd(
        byRe, _mm512_castsi512_pd(_mm512_xor_epi64(_mm512_castpd_si512(byIm), realSigns)));
    _mm512_storeu_pd(&y->Re, _mm512_sub_pd(xv, t));
    _mm512_storeu_pd(&x->Re, _mm512_add_pd(xv, t));
}

// The first stage one at a time, the second two at a time, the rest four at a time.
__attribute__((target("avx512f"))) void stagesEightWide(clsFourier::ComplexValue* values,
                                                        const clsFourier::ComplexValue* stage,
                                                        int32_t upperIndex) {
    for (int32_t i = 0; i <= upperIndex; i += 2) {
        butterfly(values[i], values[i + 1], stage[0]);
    }
    ++stage;
    if (upperIndex < 2) {
        return;
    }
    for (int32_t i = 0; i <= upperIndex; i += 4) {
        butterflyPair(values + i, values + i + 2, stage);
    }
    stage += 2;
    for (int32_t halfBlock = 4, blockSize = 8; halfBlock <= upperIndex;
         halfBlock = blockSize, blockSize *= 2) {
        for (int32_t i = 0; i <= upperIndex; i += blockSize) {
            for (int32_t j = 0; j < halfBlock; j += 4) {
                butterflyQuad(values + i + j, values + i + j + halfBlock, stage + j);
            }
        }
        stage += halfBlock;
    }
}

}  // namespace

void clsFourier::transform() {
    clsFourierStages(ComplexValues.data(), Twiddles.data(), UpperIndex, widestSimdLevel());
}

void clsFourierStages(clsFourier::ComplexValue* values, const clsFourier::ComplexValue* twiddles,
                      int32_t upperIndex, SimdLevel level) {
    if (level == SimdLevel::Avx512) {
        stagesEightWide(values, twiddles, upperIndex);
        return;
    }
    if (level == SimdLevel::Avx) {
        stagesFourWide(values, twiddles, upperIndex);
        return;
    }
    const clsFourier::ComplexValue* stage = twiddles;
    int32_t blockSize = 1;
    do {
        const int32_t halfBlock = blockSize;
        blockSize *= 2;
        for (int32_t i = 0; i <= upperIndex; i += blockSize) {
            for (int32_t j = 0; j < halfBlock; ++j) {
                butterfly(values[i + j], values[i + j + halfBlock], stage[j]);
            }
        }
        stage += halfBlock;
    } while (blockSize <= upperIndex);
}

}  // namespace zv
