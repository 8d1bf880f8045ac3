/*
 * Moves the captured samples into the feed pipeline at each pump() and passes what comes out to
 * the silence detector. The pipeline built in the constructor gives history() something to return
 * before any sound has arrived.
 */
#include "host/live_feed.h"

namespace zv::host {

LiveFeed::LiveFeed(std::optional<std::string> source, int32_t latencyMs,
                   const feed::GainSettings& gain, std::function<void(bool loud)> arrived)
    : gain_(gain),
      capture_(std::move(source), latencyMs, std::move(arrived)),
      pipeline_(std::make_unique<feed::FeedPipeline>(feed::feedRate, 1, gain)) {}

bool LiveFeed::pump() {
    taken_.clear();
    const PulseCapture::Format format = capture_.take(taken_);
    if (format.rate == 0 || paused_) {
        // Paused, the picture stands still and what arrives meanwhile is let go.
        return true;
    }
    if (format != format_) {
        // A pipeline is built for one rate and channel count, so a new format needs a new one,
        // with a history of its own.
        format_ = format;
        pipeline_ = std::make_unique<feed::FeedPipeline>(format.rate, format.channels, gain_);
    }
    const auto frames = taken_.size() / static_cast<size_t>(format.channels);
    // The pipeline converts to the feed's rate, so the number of new samples is measured by how
    // far the history's end moves, not taken from `frames`.
    const int64_t before = pipeline_->history().end();
    pipeline_->push(taken_.data(), frames);
    // The detector hears the feed as the plug-ins do.
    mono_.resize(static_cast<size_t>(pipeline_->history().end() - before));
    pipeline_->history().copyBlock(pipeline_->history().end(), mono_);
    silence_.add(mono_);
    return true;
}

std::string LiveFeed::playing() const {
    const std::string source = capture_.sourceName();
    return source.empty() ? "no sound source" : source;
}

}  // namespace zv::host
