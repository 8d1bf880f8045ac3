#pragma once

#include <array>
#include <cstdint>

#include "core/array_view.h"

namespace zv {

// What one Spectrum object keeps from frame to frame, by band index 0 to 255: zero when the
// object is created and never reset.
struct SpectrumBands {
    std::array<float, 256> BandInput{};
    std::array<float, 256> BandLevel{};
    std::array<float, 256> PeakPos{};
    std::array<int16_t, 256> PeakMoving{};
    std::array<float, 256> PeakTimer{};

    // Folds Indata(1) to Indata(255) into the band levels: a rising input shows at once, a
    // falling one lets the band sink by one pixel per frame.
    void smooth(const ArrayView<float>& Indata);

    // The level of the bar at band i (0 to 248) in pixels: the mean of bands i to i + 7
    // times `zoom`, at most round(H).
    int32_t barLevel(int32_t i, double zoom, float H) const;
};

}  // namespace zv
