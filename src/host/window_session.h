#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "feed/feeder.h"
#include "host/arguments.h"
#include "host/visualisation_window.h"
#include "host/window_feed.h"
#include "hosting/plugin_catalogue.h"
#include "hosting/plugin_instance.h"
#include "panel/settings_panel.h"

namespace zv::host {

// The window's life: one visualisation at a time drawn from the feed, frame after frame at
// the display's rate, the keys, the overlay, and rest while the sound is silent.
class WindowSession {
  public:
    // Opens the window; throws RuntimeFailure when there is no display, UsageError for a
    // plug-in nobody offers.
    WindowSession(const Arguments& arguments, std::ostream& messages);
    ~WindowSession();

    // Runs until the user quits or the feed has nothing more to play.
    void run(WindowFeed& feed);
    // Wakes a resting window when loud sound arrives; safe from any thread.
    void soundArrived(bool loud);

  private:
    using Clock = std::chrono::steady_clock;

    void start(size_t index);
    void act(const KeyAction& key, WindowFeed& feed);
    void drawFrame(WindowFeed& feed);
    // The settings panel and the gear that opens it, over the picture.
    void drawControls();
    Overlay overlay(const WindowFeed& feed);
    void say(const std::string& problem);
    int32_t pixelScale() const;
    std::string className() const;

    const Arguments& arguments_;
    std::ostream& messages_;
    PlugInCatalogue catalogue_;
    // The class the window starts with, and every class it steps through.
    std::string first_;
    std::vector<std::string> classes_;
    size_t index_ = 0;
    VisualisationWindow window_;
    std::unique_ptr<PlugInInstance> instance_;
    std::unique_ptr<feed::Feeder> feeder_;
    std::unique_ptr<panel::SettingsPanel> panel_;
    std::optional<int32_t> chosenScale_;
    std::vector<uint32_t> lastFrame_;
    uint64_t lastChecksum_ = 0;
    std::atomic<bool> resting_{false};
    bool paused_ = false;
    bool quit_ = false;
    std::string flash_;
    Clock::time_point flashUntil_{};
    Clock::time_point mouseMoved_{};
    std::string drawProblem_;
    std::string said_;
    std::string title_;
    // What the window shows while it rests, so it is presented again only when it changes
    // or the display asks for it.
    std::optional<Overlay> shownOverlay_;
    std::ofstream frameLog_;
    int64_t frames_ = 0;
};

}  // namespace zv::host
