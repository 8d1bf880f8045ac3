#include "gstreamer/stream_feed.h"

namespace zv::gstreamer {

StreamFeed::StreamFeed(int32_t rate, int32_t channels, const feed::FrameRate& fps)
    : pipeline_(rate, channels, {}), fps_(fps) {}

void StreamFeed::push(const int16_t* interleaved, size_t frames) {
    pipeline_.push(interleaved, frames);
}

void StreamFeed::finish() {
    if (!finished_) {
        pipeline_.finish();
        finished_ = true;
    }
}

std::optional<DueFrame> StreamFeed::takeDueFrame() {
    const int64_t start = originSample_ + feed::blockEnd(next_ - 1, fps_, feed::feedRate);
    const int64_t end = originSample_ + feed::blockEnd(next_, fps_, feed::feedRate);
    const int64_t received = pipeline_.history().end();
    // Until the sound ends a frame waits for the end of its block; at the end the frames
    // whose periods start within the sound hear silence past it.
    if (finished_ ? start >= received : end > received) {
        return std::nullopt;
    }
    DueFrame frame{end, timeOf(next_), timeOf(next_ + 1) - timeOf(next_)};
    ++next_;
    return frame;
}

void StreamFeed::changeFrameRate(const feed::FrameRate& fps) {
    if (fps == fps_) {
        return;
    }
    originSample_ += feed::blockEnd(next_ - 1, fps_, feed::feedRate);
    originTime_ = timeOf(next_);
    next_ = 0;
    fps_ = fps;
}

int64_t StreamFeed::timeOf(int64_t frame) const {
    const __int128 scaled = static_cast<__int128>(frame) * fps_.denominator * 1'000'000'000;
    return originTime_ + static_cast<int64_t>(scaled / fps_.numerator);
}

}  // namespace zv::gstreamer
