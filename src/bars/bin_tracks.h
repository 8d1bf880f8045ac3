#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "bars/fft_core.h"
#include "core/array_view.h"
#include "core/four_floats.h"

namespace zv {

// A spectrum engine's per-bin memory: the frame's transform, and a level and a peak for
// each bin that carry the animation from frame to frame.
struct BinTracks {
    std::array<float, FftCore::size> FrameSpectrum{};
    std::array<float, FftCore::size> BinLevel{};
    std::array<float, FftCore::size> BinPeak{};

    ArrayView<float> spectrum() { return ArrayView<float>(FrameSpectrum); }
    ArrayView<float> level() { return ArrayView<float>(BinLevel); }
    ArrayView<float> peak() { return ArrayView<float>(BinPeak); }

    // The level jumps to a spectrum value of larger magnitude (keeping its sign), and the
    // peak to a level of larger magnitude.
    void track(int32_t bin) {
        const ArrayView<float> s = spectrum(), l = level(), p = peak();
        if (std::fabs(s[bin]) > l[bin]) {
            l[bin] = s[bin];
        }
        if (std::fabs(l[bin]) > p[bin]) {
            p[bin] = l[bin];
        }
    }

    // track() for every bin, four at a time: the same comparisons (false for a NaN, as
    // there) choosing the same values.
    void trackAll() {
        for (size_t bin = 0; bin < FftCore::size; bin += 4) {
            const __m128 s = _mm_loadu_ps(&FrameSpectrum[bin]);
            __m128 l = _mm_loadu_ps(&BinLevel[bin]);
            const __m128 p = _mm_loadu_ps(&BinPeak[bin]);
            l = choose(_mm_cmpgt_ps(magnitudes(s), l), s, l);
            _mm_storeu_ps(&BinLevel[bin], l);
            _mm_storeu_ps(&BinPeak[bin], choose(_mm_cmpgt_ps(magnitudes(l), p), l, p));
        }
    }
};

}  // namespace zv
