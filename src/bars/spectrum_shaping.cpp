#include "bars/spectrum_shaping.h"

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

void equalize(const ArrayView<float>& data, HyperbolicWeight weight, OnElementFailure onFailure) {
    if (data.lowerBound() != 0 || data.count() != FftCore::size) {
        equalize<const HyperbolicWeight&>(data, weight, onFailure);
        return;
    }
    // Element i is weighed by numerator / (U / poleDivisor - i) * scale, the quotient
    // U / poleDivisor being the same for all. A failing weight (a zero denominator, an
    // infinite quotient) makes the product infinite or NaN, as does a failing product, so the
    // one check of the float store tells every failing element. Skipped, it keeps its value;
    // raised, its group of four is left to the element loop, which fails there.
    const __m128d numerator = _mm_set1_pd(weight.numerator);
    const __m128d pole = _mm_set1_pd(data.upperBound() / weight.poleDivisor);
    const __m128d scale = _mm_set1_pd(weight.scale);
    const __m128d two = _mm_set1_pd(2);
    const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
    const auto weighed = [&](__m128d index, __m128 value) {
        const __m128d w = _mm_mul_pd(_mm_div_pd(numerator, _mm_sub_pd(pole, index)), scale);
        return _mm_cvtpd_ps(_mm_mul_pd(w, _mm_cvtps_pd(value)));
    };
    float* values = data.data();
    __m128d index = _mm_setr_pd(0, 1);
    int16_t i = 0;
    for (; i < FftCore::size; i = static_cast<int16_t>(i + 4)) {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m128 low = weighed(index, value);
        index = _mm_add_pd(index, two);
        const __m128 high = weighed(index, _mm_movehl_ps(value, value));
        index = _mm_add_pd(index, two);
        const __m128 product = _mm_movelh_ps(low, high);
        const __m128 stored = _mm_cmplt_ps(magnitudes(product), infinity);
        if (onFailure == OnElementFailure::Raise && _mm_movemask_ps(stored) != 0xF) {
            equalizeFrom(i, data, weight, onFailure);
            return;
        }
        _mm_storeu_ps(values + i, choose(stored, product, value));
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
