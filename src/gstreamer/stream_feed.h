#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "feed/feed_pipeline.h"
#include "feed/frame_rate.h"

namespace zv::gstreamer {

// One frame that the sound received so far has made ready.
struct DueFrame {
    // Where the frame's block ends in the feed, one past its last sample.
    int64_t blockEnd = 0;
    // When the frame is shown, in nanoseconds from the start of the stream.
    int64_t time = 0;
    int64_t duration = 0;
};

// The sound of one stream as an element receives it, and the frames it makes ready. Frame n
// hears the block that ends where its period ends, by the same rule and from the same feed
// as in zymvis render, so both hosts draw the same frame n from the same sound.
class StreamFeed {
  public:
    StreamFeed(int32_t rate, int32_t channels, const feed::FrameRate& fps);

    // The most frames push() takes before the due frames are taken (FeedPipeline::piece()).
    size_t piece() const { return pipeline_.piece(); }
    // At most piece() frames of interleaved samples.
    void push(const int16_t* interleaved, size_t frames);
    // The sound has ended: the frames whose periods start within it are all due now.
    void finish();

    // The next due frame, taken; nothing while the sound has not reached its block's end.
    std::optional<DueFrame> takeDueFrame();

    // Frames at `fps` from the next frame on; those taken keep their times.
    void changeFrameRate(const feed::FrameRate& fps);
    const feed::FrameRate& frameRate() const { return fps_; }

    const feed::SampleHistory& history() const { return pipeline_.history(); }

  private:
    int64_t timeOf(int64_t frame) const;

    feed::FeedPipeline pipeline_;
    feed::FrameRate fps_;
    // Frame 0 of the current rate starts at this feed position and time.
    int64_t originSample_ = 0;
    int64_t originTime_ = 0;
    int64_t next_ = 0;
    bool finished_ = false;
};

}  // namespace zv::gstreamer
