/*
 * Turns a block of samples into spectrum levels: dataFor windows the block, runs an in-place
 * radix-2 FFT over it and passes each bin's magnitude through levelOf. The window and twiddle
 * factors are computed once in the constructor, and the working buffers are reused by every call.
 */
#include "feed/spectrum_feeder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::feed {

namespace {

// Mirrors the low `bits` bits: with 11 bits, index 1 becomes 1024 and 3 becomes 1536.
int32_t reversed(int32_t index, int32_t bits) {
    int32_t result = 0;
    for (int32_t b = 0; b < bits; ++b) {
        result = result << 1 | (index >> b & 1);
    }
    return result;
}

}  // namespace

SpectrumFeeder::SpectrumFeeder()
    : samples_(windowSize),
      window_(windowSize),
      twiddles_(windowSize / 2),
      bins_(windowSize),
      levels_(windowSize / 2 + 1) {
    for (int32_t n = 0; n < windowSize; ++n) {
        window_[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / windowSize);
    }
    for (int32_t k = 0; k < windowSize / 2; ++k) {
        twiddles_[k] = std::polar(1.0, -2 * std::numbers::pi * k / windowSize);
    }
    array_.type = ZV_ELEMENT_FLOAT32;
    array_.data = levels_.data();
    array_.lower_bound = 0;
    array_.count = static_cast<int32_t>(levels_.size());
}

float SpectrumFeeder::levelOf(double magnitude, int32_t bin, int32_t height) {
    // Zero has no logarithm, so silence takes the floor directly.
    const double db = magnitude > 0 ? 20 * std::log10(magnitude) : floorDb;
    const double share = std::clamp((db - floorDb) / -floorDb, 0.0, 1.0);
    // A full-scale bin 0 at height 300 gives 300 / 3 / 40 = 2.5, which the analyser's weight of 40
    // turns back into 100 pixels.
    return static_cast<float>(share * height / starterZoom / (40.0 + 10.0 * bin));
}

const zv_array& SpectrumFeeder::dataFor(const SampleHistory& history, int64_t blockEnd,
                                        int32_t height) {
    // Two to this power must equal windowSize.
    constexpr int32_t bits = 11;
    history.copyBlock(blockEnd, samples_);
    for (int32_t n = 0; n < windowSize; ++n) {
        // Bit-reversed input order lets the passes below work in place and leave the bins in
        // natural order.
        bins_[reversed(n, bits)] = samples_[n] * window_[n];
    }
    for (int32_t half = 1; half < windowSize; half *= 2) {
        const int32_t stride = windowSize / (2 * half);
        for (int32_t start = 0; start < windowSize; start += 2 * half) {
            for (int32_t j = 0; j < half; ++j) {
                const std::complex<double> t = twiddles_[j * stride] * bins_[start + j + half];
                // The upper half is written first, as it needs the lower value before t is added.
                bins_[start + j + half] = bins_[start + j] - t;
                bins_[start + j] += t;
            }
        }
    }
    // The Hann window sums to windowSize / 2, and a sine's energy is split between its
    // positive and negative frequency: 4 / windowSize brings a full-scale sine to 1.
    for (size_t k = 0; k < levels_.size(); ++k) {
        levels_[k] = levelOf(std::abs(bins_[k]) * 4 / windowSize, static_cast<int32_t>(k), height);
    }
    return array_;
}

}  // namespace zv::feed
