#pragma once

#include <array>
#include <cstdint>

#include "core/array_view.h"
#include "core/processor.h"

namespace zv {

// The reversed low `numBits` bits of `index` (bits above them are dropped). Overflow for
// numBits = 0, and when the doubling result leaves the 32-bit range.
int32_t reverseBits(int32_t index, uint8_t numBits);

// The engines' fixed 1024-point transform: the real parts of the unscaled discrete Fourier
// transform of 1024 samples, computed with single-precision stores exactly as the engines
// always have (two sines per stage, a recurrence for the twiddles).
class FftCore {
  public:
    static constexpr int32_t size = 1024;
    static constexpr uint8_t addressBits = 10;

    std::array<int32_t, size> BitReverseTable{};
    std::array<float, size> ImagScratch{};

    // Reads `realIn` at 0..1023 and writes `realOut` at 0..1023. A missing index fails with
    // SubscriptOutOfRange, leaving what was already written.
    void transform(const ArrayView<int16_t>& realIn, const ArrayView<float>& realOut);
};

// The butterflies of every stage after the first, on the 1024 values in place: two at a time,
// four with AVX or eight with AVX-512, in the same operations and so to the same bits.
// transform() takes the widest the processor runs.
void fftCoreStages(float* re, float* im, SimdLevel level);

}  // namespace zv
