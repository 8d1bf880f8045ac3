#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feed/feed_pipeline.h"
#include "host/pulse_capture.h"
#include "host/silence_detector.h"
#include "host/window_feed.h"

namespace zv::host {

// What the computer is playing, as the window's sound: frames hear the newest samples.
class LiveFeed : public WindowFeed {
  public:
    // `arrived` is called on the capture thread whenever samples arrive (see PulseCapture).
    LiveFeed(std::optional<std::string> source, int32_t latencyMs, const feed::GainSettings& gain,
             std::function<void(bool loud)> arrived);

    bool pump() override;
    const feed::SampleHistory& history() const override { return pipeline_->history(); }
    int64_t heardPosition() const override { return pipeline_->history().end(); }
    std::string playing() const override;
    std::string problem() const override { return capture_.problem(); }
    bool silent() const override { return silence_.silentLongEnough(); }
    void setPaused(bool paused) override { paused_ = paused; }
    std::string handle(WindowAction) override { return {}; }

  private:
    feed::GainSettings gain_;
    PulseCapture capture_;
    PulseCapture::Format format_;
    std::unique_ptr<feed::FeedPipeline> pipeline_;
    SilenceDetector silence_{feed::feedRate};
    std::vector<float> taken_;
    std::vector<float> mono_;
    bool paused_ = false;
};

}  // namespace zv::host
