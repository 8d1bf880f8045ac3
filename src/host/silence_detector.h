#pragma once

#include <cstdint>
#include <span>

namespace zv::host {

// Tells when the sound has been silent (below -70 dBFS, measured over 10 ms pieces) for
// two seconds, so the window can stop redrawing an unchanging picture.
class SilenceDetector {
  public:
    explicit SilenceDetector(int32_t sampleRate);

    void add(std::span<const float> samples);
    bool silentLongEnough() const { return silentSamples_ >= 2 * int64_t{rate_}; }

    static constexpr double thresholdDb = -70;

  private:
    int32_t rate_;
    int32_t pieceLength_;
    int32_t inPiece_ = 0;
    double pieceEnergy_ = 0;
    int64_t silentSamples_ = 0;
};

}  // namespace zv::host
