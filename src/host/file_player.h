#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "feed/feed_pipeline.h"
#include "host/audio_file.h"
#include "host/window_feed.h"

namespace zv::host {

// Plays files in order through the sound device, each as it is (its own rate and
// channels), and feeds the window what the listener hears.
class FilePlayer : public WindowFeed {
  public:
    // Throws RuntimeFailure, naming the file, when the first file cannot be read or played.
    FilePlayer(std::vector<std::filesystem::path> files, bool loop, const feed::GainSettings& gain,
               std::ostream& messages);
    ~FilePlayer() override;

    bool pump() override;
    const feed::SampleHistory& history() const override { return pipeline_->history(); }
    int64_t heardPosition() const override;
    std::string playing() const override;
    void setPaused(bool paused) override;
    std::string handle(WindowAction action) override;

    // The frame of the current file the listener hears now.
    int64_t heardFrame() const;
    int32_t sampleRate() const { return file_->sampleRate(); }

  private:
    // Opens file `index` and a device for it; false when that file will not play (said on
    // the messages), true otherwise.
    bool open(size_t index);
    void close();
    // What went wrong with a file: said at once once something plays, kept until then.
    void fault(const std::string& fault);
    // Opens the next file that plays in `direction` (1 or -1); false when none does.
    bool advance(int32_t direction, bool wrap);
    void topUp();

    std::vector<std::filesystem::path> files_;
    bool loop_;
    feed::GainSettings gain_;
    std::ostream& messages_;
    size_t index_ = 0;
    std::unique_ptr<AudioFile> file_;
    std::unique_ptr<feed::FeedPipeline> pipeline_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    int64_t handed_ = 0;
    bool decoded_ = false;
    bool paused_ = false;
    bool started_ = false;
    std::vector<std::string> faults_;
    double volume_ = 1;
    std::vector<float> chunk_;
};

}  // namespace zv::host
