#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zv::feed {

// The one rate every host feeds the plug-ins, whatever the sound's own rate, so a song looks
// the same from an 8 kHz file and from a 96 kHz one.
constexpr int32_t feedRate = 44100;

// Mixes interleaved audio to mono and resamples it to feedRate, in a stream: what one push
// gives depends only on the samples so far, however they were cut into pushes. At feedRate
// itself the mono mix passes through untouched.
class MonoResampler {
  public:
    // Throws std::invalid_argument for a rate or channel count that is not positive.
    MonoResampler(int32_t inputRate, int32_t channels);
    ~MonoResampler();
    MonoResampler(const MonoResampler&) = delete;
    MonoResampler& operator=(const MonoResampler&) = delete;

    int32_t channels() const { return channels_; }

    // Appends to `out` what `frames` frames of interleaved samples give.
    void push(const float* interleaved, size_t frames, std::vector<float>& out);
    // Appends the tail the resampler still holds once the input has ended.
    void finish(std::vector<float>& out);

  private:
    struct Soxr;
    void resample(const float* mono, size_t count, std::vector<float>& out);

    int32_t channels_;
    std::unique_ptr<Soxr> soxr_;
    std::vector<float> mono_;
};

}  // namespace zv::feed
