#include "bars/spectrum_shaping.h"

#include <immintrin.h>

#include <limits>

#include "core/four_floats.h"

namespace zv {

namespace {

float computedWeight(int16_t i) {
    return toFloat(-0.005 * checkedLog(i));
}

}  // namespace

const std::array<float, FftCore::size>& logarithmicWeights() {
    static const std::array<float, FftCore::size> weights = [] {
        std::array<float, FftCore::size> w{};
        for (int16_t k = 1; k < FftCore::size; ++k) {
            w[static_cast<size_t>(k)] = computedWeight(k);
        }
        return w;
    }();
    return weights;
}

float logarithmicWeightOf(int16_t i) {
    return i < FftCore::size ? logarithmicWeights()[static_cast<size_t>(i)] : computedWeight(i);
}

namespace {

// Element i is weighed by numerator / (U / poleDivisor - i) * scale, the quotient
// U / poleDivisor (`pole`) being the same for all. A failing weight (a zero denominator, an
// infinite quotient) makes the product infinite or NaN, as does a failing product, so the
// one check of the float store tells every failing element. Skipped, it keeps its value;
// raised, its group of four is not stored.
inline bool storeWeighed(float* at, __m128 value, __m128 product, OnElementFailure onFailure) {
    const __m128 stored =
        _mm_cmplt_ps(magnitudes(product), _mm_set1_ps(std::numeric_limits<float>::infinity()));
    if (onFailure == OnElementFailure::Raise && _mm_movemask_ps(stored) != 0xF) {
        return false;
    }
    _mm_storeu_ps(at, choose(stored, product, value));
    return true;
}

// Groups of four elements from element 0, two at a time in double registers; the index of
// the first group left unstored, or the spectrum's size.
int16_t weighHyperbolically(float* values, const HyperbolicWeight& weight, double pole,
                            OnElementFailure onFailure) {
    const __m128d numerator = _mm_set1_pd(weight.numerator), scale = _mm_set1_pd(weight.scale);
    const __m128d two = _mm_set1_pd(2), denominatorBase = _mm_set1_pd(pole);
    const auto weighed = [&](__m128d index, __m128 value) {
        const __m128d w =
            _mm_mul_pd(_mm_div_pd(numerator, _mm_sub_pd(denominatorBase, index)), scale);
        return _mm_cvtpd_ps(_mm_mul_pd(w, _mm_cvtps_pd(value)));
    };
    __m128d index = _mm_setr_pd(0, 1);
    for (int16_t i = 0; i < FftCore::size; i = static_cast<int16_t>(i + 4)) {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m128 low = weighed(index, value);
        index = _mm_add_pd(index, two);
        const __m128 high = weighed(index, _mm_movehl_ps(value, value));
        index = _mm_add_pd(index, two);
        if (!storeWeighed(values + i, value, _mm_movelh_ps(low, high), onFailure)) {
            return i;
        }
    }
    return FftCore::size;
}

// The same, four at a time in AVX registers.
__attribute__((target("avx"))) int16_t weighHyperbolicallyWide(float* values,
                                                               const HyperbolicWeight& weight,
                                                               double pole,
                                                               OnElementFailure onFailure) {
    const __m256d numerator = _mm256_set1_pd(weight.numerator);
    const __m256d scale = _mm256_set1_pd(weight.scale);
    const __m256d four = _mm256_set1_pd(4), denominatorBase = _mm256_set1_pd(pole);
    __m256d index = _mm256_setr_pd(0, 1, 2, 3);
    for (int16_t i = 0; i < FftCore::size; i = static_cast<int16_t>(i + 4)) {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m256d w =
            _mm256_mul_pd(_mm256_div_pd(numerator, _mm256_sub_pd(denominatorBase, index)), scale);
        index = _mm256_add_pd(index, four);
        if (!storeWeighed(values + i, value,
                          _mm256_cvtpd_ps(_mm256_mul_pd(w, _mm256_cvtps_pd(value))), onFailure)) {
            return i;
        }
    }
    return FftCore::size;
}

}  // namespace

void equalize(const ArrayView<float>& data, HyperbolicWeight weight, OnElementFailure onFailure,
              SimdLevel level) {
    if (data.lowerBound() != 0 || data.count() != FftCore::size) {
        equalize<const HyperbolicWeight&>(data, weight, onFailure);
        return;
    }
    const double pole = data.upperBound() / weight.poleDivisor;
    const int16_t stopped = level == SimdLevel::Sse2
                                ? weighHyperbolically(data.data(), weight, pole, onFailure)
                                : weighHyperbolicallyWide(data.data(), weight, pole, onFailure);
    if (stopped < FftCore::size) {
        // A raised failure in the group from `stopped`: the element loop weighs the group up
        // to it and fails there.
        equalizeFrom(stopped, data, weight, onFailure);
    }
}

void equalizeLogarithmically(const ArrayView<float>& data) {
    if (data.lowerBound() != 0 || data.count() != FftCore::size) {
        equalize(data, LogarithmicWeight{}, OnElementFailure::Skip);
        return;
    }
    // Every element has its worked-out weight, element 0 the held 0. The double product of
    // two floats is exact, so its float store rounds it once, as the float product does;
    // where that store would fail (an infinite or NaN product) the element is skipped and
    // keeps its value.
    const std::array<float, FftCore::size>& weights = logarithmicWeights();
    const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
    float* values = data.data();
    for (size_t i = 0; i < FftCore::size; i += 4) {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m128 product = _mm_mul_ps(_mm_loadu_ps(&weights[i]), value);
        _mm_storeu_ps(values + i,
                      choose(_mm_cmplt_ps(magnitudes(product), infinity), product, value));
    }
}

}  // namespace zv
