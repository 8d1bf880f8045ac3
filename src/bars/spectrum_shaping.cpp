#include "bars/spectrum_shaping.h"

#include <array>

#include "bars/fft_core.h"

namespace zv {

namespace {

float computedWeight(int16_t i) {
    return toFloat(-0.005 * checkedLog(i));
}

}  // namespace

float logarithmicWeightOf(int16_t i) {
    static const std::array<float, FftCore::size> weights = [] {
        std::array<float, FftCore::size> w{};
        for (int16_t k = 1; k < FftCore::size; ++k) {
            w[static_cast<size_t>(k)] = computedWeight(k);
        }
        return w;
    }();
    return i < FftCore::size ? weights[static_cast<size_t>(i)] : computedWeight(i);
}

}  // namespace zv
