/*
 * Measures how strong each frequency is around a position in the audio, with an in-place radix-2
 * FFT. The constructor prepares the window, the twiddle factors and a descriptor pointing into
 * levels_; dataAt refills bins_ and levels_ and returns that same descriptor, so each call
 * overwrites the values the previous one handed out.
 */
#include "host/spectrum_feeder.h"

#include <cmath>
#include <numbers>

namespace zv::host {

namespace {

// Mirrors the low `bits` bits of index: with 11 bits, 1 becomes 1024 and 3 becomes 1536.
int32_t reversed(int32_t index, int32_t bits) {
    int32_t result = 0;
    for (int32_t b = 0; b < bits; ++b) {
        result = result << 1 | (index >> b & 1);
    }
    return result;
}

}  // namespace

SpectrumFeeder::SpectrumFeeder(float scale)
    : scale_(scale),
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

const zv_array& SpectrumFeeder::dataAt(const AudioClip& audio, int64_t position) {
    constexpr int32_t bits = 11;
    // This is position - 1024, so at position 0 the first half of the window is read as zeros.
    const int64_t first = position + windowSize / 2 - windowSize;
    for (int32_t n = 0; n < windowSize; ++n) {
        const int64_t at = first + n;
        const double sample = at < 0 ? 0.0 : audio.sampleAt(at) / 32768.0;
        bins_[reversed(n, bits)] = sample * window_[n];
    }
    // The bit-reversed order lets each pass merge neighbouring transforms of `half` bins into one
    // twice as long; stride falls from 1024 to 1 to pick the twiddles for that length.
    for (int32_t half = 1; half < windowSize; half *= 2) {
        const int32_t stride = windowSize / (2 * half);
        for (int32_t start = 0; start < windowSize; start += 2 * half) {
            for (int32_t j = 0; j < half; ++j) {
                const std::complex<double> t = twiddles_[j * stride] * bins_[start + j + half];
                bins_[start + j + half] = bins_[start + j] - t;
                bins_[start + j] += t;
            }
        }
    }
    // The Hann window sums to windowSize / 2, and a sine's energy is split between its
    // positive and negative frequency: 4 / windowSize brings a full-scale sine to 1.
    for (size_t k = 0; k < levels_.size(); ++k) {
        levels_[k] = static_cast<float>(std::abs(bins_[k]) * 4 / windowSize * scale_);
    }
    return array_;
}

}  // namespace zv::host
