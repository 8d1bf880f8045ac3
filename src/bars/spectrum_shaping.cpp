#include "bars/spectrum_shaping.h"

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

}  // namespace zv
