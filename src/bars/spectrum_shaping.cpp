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
