#include "feed/feed_pipeline.h"

#include <algorithm>

namespace zv::feed {
namespace {

constexpr int64_t feedPerPiece = 1024;

size_t pieceFor(int32_t rate) {
    return static_cast<size_t>(std::max<int64_t>(1, feedPerPiece * rate / feedRate));
}

// What one piece and the resampler's filter may add at once, at any rate: a piece of one
// frame at 8 Hz still gives 5512 feed samples.
size_t roomForPiece(int32_t rate) {
    return 2 * static_cast<size_t>(feedPerPiece + feedRate / std::max(rate, 1) + 1);
}

}  // namespace

FeedPipeline::FeedPipeline(int32_t inputRate, int32_t channels, const GainSettings& gain,
                           size_t historyLength)
    : piece_(pieceFor(inputRate)),
      resampler_(inputRate, channels),
      gain_(gain.db, gain.automatic),
      history_(historyLength + roomForPiece(inputRate)) {}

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
