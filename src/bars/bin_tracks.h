#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "bars/fft_core.h"
#include "core/array_view.h"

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
};

}  // namespace zv
