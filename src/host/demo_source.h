#pragma once

#include "host/audio_clip.h"
#include "host/audio_source.h"

namespace zv::host {

// The demo signal as a source: mono at 44100 Hz, looping for as long as it is read.
class DemoSource : public AudioSource {
  public:
    DemoSource();

    int32_t sampleRate() const override { return clip_.sampleRate; }
    int32_t channels() const override { return 1; }
    std::optional<int64_t> length() const override { return std::nullopt; }
    size_t read(float* out, size_t frames) override;

  private:
    AudioClip clip_;
    int64_t position_ = 0;
};

}  // namespace zv::host
