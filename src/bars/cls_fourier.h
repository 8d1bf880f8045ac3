#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/numeric.h"
#include "core/processor.h"

namespace zv {

// A complex radix-2 transform of any power-of-two size, fed value by value and read back
// by 1-based index. The transform runs on the first read after an input changed; an
// optional Blackman window shapes real inputs as they arrive.
class clsFourier {
  public:
    struct ComplexValue {
        double Re = 0;
        double Im = 0;
    };

    clsFourier();

    // Error 380 unless a power of two above 1; discards all values.
    void setNumberOfSamples(int32_t nuNumSam);
    void setWithTimeWindow(int32_t nuTimeWindow) { WithTimeWindow = nuTimeWindow; }
    // Indices run from 1 to the number of samples; others raise error 381. Inline, as
    // callers feed every value of every transform through it.
    void setRealIn(int32_t index, double nuValueIn) {
        const size_t j = inputSlot(index);
        const double stored =
            WithTimeWindow != 0
                ? checkedDouble(windowWeights()[static_cast<size_t>(index - 1)] * nuValueIn)
                : checkedDouble(nuValueIn / 2);
        ComplexValues[j] = {stored, 0};
        NeedsTransform = true;
    }
    // Inputs 1 to values.size() in one run, as setRealIn takes them one by one. A sample
    // windowed or halved is always finite, so no value fails; past the last index the
    // values that fit are stored and error 381 follows.
    void setRealIns(std::span<const int16_t> values);
    void setImagIn(int32_t index, double nuValueIn);
    double RealOut(int32_t index);
    double ImagOut(int32_t index);
    // Inline, as callers read every bin of every transform through it.
    double ComplexOut(int32_t index) {
        const ComplexValue& v = GetValue(index);
        return checkedDouble(squareRoot(v.Re * v.Re + v.Im * v.Im));
    }
    // The magnitudes of bins 1 to out.size() in one pass, as ComplexOut gives them one by
    // one, and failing as reading them in order would: Overflow for a magnitude that is not
    // finite, then error 381 for the bins past the last.
    void ComplexOuts(std::span<double> out);
    // Milliseconds the last transform took; 0 before any.
    float Timing() const;

  private:
    [[noreturn]] static void raiseIndexError();
    // The slot of bin index - 1 for an input, checked.
    std::size_t inputSlot(int32_t index) const {
        if (index > UpperIndex + 1 || NotReady || index < 1) [[unlikely]] {
            raiseIndexError();
        }
        return static_cast<size_t>(InputSlots[static_cast<size_t>(index - 1)]);
    }
    const ComplexValue& GetValue(int32_t index) {
        if (index < 1 || NotReady || index > UpperIndex + 1) [[unlikely]] {
            raiseIndexError();
        }
        if (NeedsTransform) [[unlikely]] {
            runTransform();
        }
        return ComplexValues[static_cast<size_t>(index - 1)];
    }
    // How many of `wanted` values from index 1 on the indices hold: none before the size is
    // set.
    std::size_t heldOf(std::size_t wanted) const {
        return NotReady ? 0 : std::min(wanted, ComplexValues.size());
    }
    // Transforms and times it.
    void runTransform();
    void transform();
    // The window's weight of every input, worked out with the first windowed input.
    const std::vector<double>& windowWeights() {
        if (WindowWeights.empty()) [[unlikely]] {
            computeWindowWeights();
        }
        return WindowWeights;
    }
    void computeWindowWeights();

    std::vector<ComplexValue> ComplexValues = std::vector<ComplexValue>(1);
    // What depends on the size alone, worked out when it is set: the slot of every input,
    // and the twiddles of every stage as the recurrence of each block walks them (every
    // block of a stage walks the same ones), stage by stage, 1 + 2 + 4 + ... of them.
    std::vector<int32_t> InputSlots;
    std::vector<ComplexValue> Twiddles;
    std::vector<double> WindowWeights;
    bool NotReady = true;
    bool NeedsTransform = false;
    int32_t WithTimeWindow = 0;
    int32_t UpperIndex = 0;
    int32_t BitCount = 0;
    int64_t StartCount = 0;
    int64_t EndCount = 0;
    int64_t CounterFrequency;
};

// The butterflies of every stage of a clsFourier transform of upperIndex + 1 values in place,
// given the twiddles of every stage one after the other: one at a time, two with AVX or four
// with AVX-512, in the same operations and so to the same bits. The class takes the widest
// the processor runs.
void clsFourierStages(clsFourier::ComplexValue* values, const clsFourier::ComplexValue* twiddles,
                      int32_t upperIndex, SimdLevel level);

}  // namespace zv
