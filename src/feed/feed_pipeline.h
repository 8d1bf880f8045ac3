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
    // The history keeps `historyLength` samples behind the newest piece.
    FeedPipeline(int32_t inputRate, int32_t channels, const GainSettings& gain,
                 size_t historyLength = 4 * longestBlock);

    // The most input frames to push before cutting the blocks of the frames that became due:
    // about a thousand feed samples at any rate (a 4096-frame push at 8 kHz would give more
    // than the history holds, and the oldest samples of the next block would be lost).
    size_t piece() const { return piece_; }

    void push(const float* interleaved, size_t frames);
    // Signed 16-bit samples, full scale 32768.
    void push(const int16_t* interleaved, size_t frames);
    // The input has ended: the resampler's tail joins the history.
    void finish();

    const SampleHistory& history() const { return history_; }

  private:
    void take();

    size_t piece_;
    MonoResampler resampler_;
    GainStage gain_;
    SampleHistory history_;
    std::vector<float> converted_;
    std::vector<float> fed_;
};

}  // namespace zv::feed
