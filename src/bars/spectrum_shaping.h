#pragma once

// The engines' spectrum weighting: every element of a spectrum array multiplied by a
// weight that depends on its index. One loop; the engines differ in the weight and in
// whether a failing element is skipped.

#include <array>
#include <cstdint>
#include <utility>

#include "bars/fft_core.h"
#include "core/array_view.h"
#include "core/numeric.h"
#include "core/processor.h"

namespace zv {

enum class OnElementFailure { Skip, Raise };

// data[i] = weight(i, U) * data[i] for i = `first` to U, U being the upper bound of `data`
// (a 16-bit loop). `weight(int16_t i, double upper)` returns the weight as a double.
template <class Weight>
void equalizeFrom(int16_t first, const ArrayView<float>& data, Weight&& weight,
                  OnElementFailure onFailure) {
    const int16_t last = toInt16(data.upperBound());
    const double upper = data.upperBound();
    for (int16_t i = first; i <= last;) {
        try {
            // The weight comes first: its failure wins over a missing element's.
            const double w = weight(i, upper);
            data[i] = toFloat(w * data[i]);
        } catch (const RuntimeError&) {
            if (onFailure == OnElementFailure::Raise) {
                throw;
            }
        }
        if (i == INT16_MAX) {
            // The 16-bit counter cannot step past the last element; only a loop
            // without a handler reports it.
            if (onFailure == OnElementFailure::Raise) {
                raise(ErrorNumber::Overflow);
            }
            break;
        }
        ++i;
    }
}

// The same from element 0.
template <class Weight>
void equalize(const ArrayView<float>& data, Weight&& weight, OnElementFailure onFailure) {
    equalizeFrom(0, data, std::forward<Weight>(weight), onFailure);
}

// numerator / (U / poleDivisor - i), times `scale`: rises toward a pole a little below the
// middle of the array and turns negative beyond it.
struct HyperbolicWeight {
    double numerator;
    double poleDivisor;
    double scale = 1;
    double operator()(int16_t i, double upper) const {
        return divide(numerator, upper / poleDivisor - i) * scale;
    }
};

// equalize() with a hyperbolic weight: where `data` is a transform's whole spectrum (bins 0
// to 1023), the elements are weighed side by side in the same double operations, in the
// widest registers `level` allows, up to the first that fails when failures are raised.
void equalize(const ArrayView<float>& data, HyperbolicWeight weight, OnElementFailure onFailure,
              SimdLevel level = widestSimdLevel());

// -0.005 * ln(i) as a float, for i >= 1, where neither the logarithm nor the store can fail.
// The weights of a transform's bins are worked out once.
float logarithmicWeightOf(int16_t i);
// Those worked-out weights, by bin; element 0, which has none, is 0.
const std::array<float, FftCore::size>& logarithmicWeights();

// -0.005 * ln(i), held in a float that keeps its last value when the logarithm fails
// (i = 0), so element 0 is weighted with the initial 0. The failing logarithm is told apart
// before the call: it comes every frame, and a thrown failure costs more than the frame.
class LogarithmicWeight {
  public:
    double operator()(int16_t i, double) {
        if (i > 0) {
            held_ = i < FftCore::size ? bins_[static_cast<size_t>(i)] : logarithmicWeightOf(i);
        }
        return held_;
    }

  private:
    // Looked up once for the whole spectrum rather than for each element.
    const std::array<float, FftCore::size>& bins_ = logarithmicWeights();
    float held_ = 0;
};

// equalize(data, LogarithmicWeight{}, OnElementFailure::Skip), four elements at a time when
// `data` is a transform's whole spectrum (bins 0 to 1023).
void equalizeLogarithmically(const ArrayView<float>& data);

}  // namespace zv
