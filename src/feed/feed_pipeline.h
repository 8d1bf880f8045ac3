#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "feed/auto_gain.h"
#include "feed/feeder.h"
#include "feed/mono_resampler.h"
#include "feed/sample_history.h"

namespace zv::feed {

// The host's loudness choices.
struct GainSettings {
    double db = 0;
    bool automatic = false;
};

// Sound in, as it comes (any rate, any channels), the feed out: mono at feedRate with the
// host's gain, kept in a history the feeders cut blocks from.
class FeedPipeline {
  public:
    FeedPipeline(int32_t inputRate, int32_t channels, const GainSettings& gain,
                 size_t historyLength = 4 * longestBlock);

    void push(const float* interleaved, size_t frames);
    // Signed 16-bit samples, full scale 32768.
    void push(const int16_t* interleaved, size_t frames);
    // The input has ended: the resampler's tail joins the history.
    void finish();

    const SampleHistory& history() const { return history_; }

  private:
    void take();

    MonoResampler resampler_;
    GainStage gain_;
    SampleHistory history_;
    std::vector<float> converted_;
    std::vector<float> fed_;
};

}  // namespace zv::feed
