#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "feed/feeder.h"

namespace zv::feed {

// Spectrum levels for the analyser, indices 0 to 1024, from a Hann-windowed transform of
// the 2048 samples that end where the frame's block ends.
//
// The analyser draws band k (the transform's bin k) as level x (40 + 10 k) pixels before
// its zoom, a weight that pins the high bands for anything loud and hides the low ones for
// anything quiet. So the levels are calibrated on a decibel scale: each bin's magnitude
// (a full-scale sine reads 0 dB) is mapped linearly from -70 dB (nothing) to 0 dB (the
// area's height at the starter zoom of 3) and divided by the band's weight. Ordinary music
// then moves every bar through the area, a loud sine stands at about a third of it (a bar
// averages eight bands), and the picture keeps its proportions at any window size.
class SpectrumFeeder : public Feeder {
  public:
    static constexpr int32_t windowSize = 2048;
    static constexpr double floorDb = -70;
    static constexpr double starterZoom = 3;

    SpectrumFeeder();
    const zv_array& dataFor(const SampleHistory& history, int64_t blockEnd,
                            int32_t height) override;

    // The level of a bin of magnitude `magnitude` (full-scale sine 1) for an area `height`
    // pixels high.
    static float levelOf(double magnitude, int32_t bin, int32_t height);

  private:
    std::vector<float> samples_;
    std::vector<double> window_;
    std::vector<std::complex<double>> twiddles_;
    std::vector<std::complex<double>> bins_;
    std::vector<float> levels_;
    zv_array array_{};
};

}  // namespace zv::feed
