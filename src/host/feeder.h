#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "capi/zymvis.h"
#include "host/audio_clip.h"

namespace zv::host {

// Turns the audio at a frame's position into the data array one kind of plug-in draws from.
class Feeder {
  public:
    virtual ~Feeder() = default;
    // The data for the frame whose audio starts at sample `position`. The array and what
    // it points to belong to the feeder and stay valid until the next call.
    virtual const zv_array& dataAt(const AudioClip& audio, int64_t position) = 0;
};

// Consecutive 16-bit samples from the frame's position on, indices 0 to count - 1.
class SampleBlockFeeder : public Feeder {
  public:
    explicit SampleBlockFeeder(int32_t count);
    const zv_array& dataAt(const AudioClip& audio, int64_t position) override;

  private:
    std::vector<int16_t> block_;
    zv_array array_{};
};

// The feeder for the plug-ins of `library`. The engines of Bars, and libraries we do not
// know, get the player's usual block of 1024 samples, the oscilloscope 4001 samples and the
// analyser 1025 spectrum levels.
std::unique_ptr<Feeder> makeFeeder(std::string_view library);

}  // namespace zv::host
