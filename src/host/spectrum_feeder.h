#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "host/feeder.h"

namespace zv::host {

// Spectrum levels for the analyser: indices 0 to 1024, the magnitudes of a Hann-windowed
// transform of the 2048 samples around the frame's block (1024 before its start, the
// block's own 1024 after), so that they describe the same sound the engines hear.
// A full-scale sine on a bin reads `scale`; see spectrumScale for the value we use.
class SpectrumFeeder : public Feeder {
  public:
    static constexpr int32_t windowSize = 2048;

    explicit SpectrumFeeder(float scale);
    const zv_array& dataAt(const AudioClip& audio, int64_t position) override;

  private:
    float scale_;
    std::vector<double> window_;
    std::vector<std::complex<double>> twiddles_;
    std::vector<std::complex<double>> bins_;
    std::vector<float> levels_;
    zv_array array_{};
};

// The analyser weighs band i by 40 + 10 i pixels per unit of level before its zoom, and
// music's bins seldom pass a few hundredths of full scale: at four times full scale the
// starter settings (zoom 3, bars from the bottom) fill about half of a 360-pixel window
// with the demo, its bass beats reaching higher, and quiet passages still show.
constexpr float spectrumScale = 4.0f;

}  // namespace zv::host
