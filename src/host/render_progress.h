#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zv::host {

enum class ProgressStyle {
    // A bar redrawn in place.
    Terminal,
    // Plain lines for a log: one every few seconds and one at the end.
    Log,
    Quiet,
};

// "0:05", "12:34", "1:02:03".
std::string durationText(double seconds);

// Where a render stands: `done` frames of `total` (when known) after `elapsed` seconds.
struct ProgressPoint {
    int64_t done = 0;
    std::optional<int64_t> total;
    double elapsed = 0;
};

// "Bars.Fire [##########----------]  50%  150/300  30.0 fps  0:05 elapsed  0:05 left", in
// fewer than `columns` characters so it never wraps: the bar shrinks first, then the end of
// the line goes.
std::string progressBar(std::string_view name, const ProgressPoint& point, int columns = 120);
// "Bars.Fire: frame 150/300 (50%), 30.0 fps, 0:05 elapsed, 0:05 left"
std::string progressLine(std::string_view name, const ProgressPoint& point);
// "Bars.Fire: 300 frames in 0:10 (30.0 fps)"
std::string progressSummary(std::string_view name, const ProgressPoint& point);

// Shows the progress of one render on `out`.
class RenderProgress {
  public:
    // Seconds since some fixed moment.
    using Clock = std::function<double()>;
    static constexpr double logInterval = 5;

    // `columns`: the terminal's width; 0 asks the terminal on standard error.
    RenderProgress(std::ostream& out, ProgressStyle style, std::string name,
                   std::optional<int64_t> total, Clock clock = steadySeconds, int columns = 0);

    // Another frame is written.
    void frameDone();
    // The render is complete.
    void finish();
    // The render stopped: a bar on the screen gets its line ended, so the error that follows
    // stands on a line of its own.
    void abandon();

    static double steadySeconds();

  private:
    ProgressPoint point() const;
    void draw();

    std::ostream& out_;
    ProgressStyle style_;
    std::string name_;
    std::optional<int64_t> total_;
    Clock clock_;
    double started_;
    double lastShown_;
    int columns_;
    int64_t done_ = 0;
    bool drawn_ = false;
};

}  // namespace zv::host
