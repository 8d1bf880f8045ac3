#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

// A complex radix-2 transform of any power-of-two size, fed value by value and read back
// by 1-based index. The transform runs on the first read after an input changed; an
// optional Blackman window shapes real inputs as they arrive.
class clsFourier {
  public:
    clsFourier();

    // Error 380 unless a power of two above 1; discards all values.
    void setNumberOfSamples(int32_t nuNumSam);
    void setWithTimeWindow(int32_t nuTimeWindow) { WithTimeWindow = nuTimeWindow; }
    // Indices run from 1 to the number of samples; others raise error 381.
    void setRealIn(int32_t index, double nuValueIn);
    void setImagIn(int32_t index, double nuValueIn);
    double RealOut(int32_t index);
    double ImagOut(int32_t index);
    double ComplexOut(int32_t index);
    // Milliseconds the last transform took; 0 before any.
    float Timing() const;

  private:
    struct ComplexValue {
        double Re = 0;
        double Im = 0;
    };

    // The slot of bin index - 1 for an input, checked.
    std::size_t inputSlot(int32_t index) const;
    const ComplexValue& GetValue(int32_t index);
    void transform();

    std::vector<ComplexValue> ComplexValues = std::vector<ComplexValue>(1);
    bool NotReady = true;
    bool NeedsTransform = false;
    int32_t WithTimeWindow = 0;
    int32_t UpperIndex = 0;
    int32_t BitCount = 0;
    int64_t StartCount = 0;
    int64_t EndCount = 0;
    int64_t CounterFrequency;
};

}  // namespace zv
