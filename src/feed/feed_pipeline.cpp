#include "feed/feed_pipeline.h"

namespace zv::feed {

FeedPipeline::FeedPipeline(int32_t inputRate, int32_t channels, const GainSettings& gain,
                           size_t historyLength)
    : resampler_(inputRate, channels), gain_(gain.db, gain.automatic), history_(historyLength) {}

void FeedPipeline::push(const float* interleaved, size_t frames) {
    resampler_.push(interleaved, frames, fed_);
    take();
}

void FeedPipeline::push(const int16_t* interleaved, size_t frames) {
    const size_t count = frames * static_cast<size_t>(resampler_.channels());
    converted_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        converted_[i] = static_cast<float>(interleaved[i]) / 32768.0f;
    }
    push(converted_.data(), frames);
}

void FeedPipeline::finish() {
    resampler_.finish(fed_);
    take();
}

void FeedPipeline::take() {
    gain_.apply(fed_);
    history_.append(fed_);
    fed_.clear();
}

}  // namespace zv::feed
