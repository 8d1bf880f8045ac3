/*
 * Turns a count of finished frames into text on a stream: a bar redrawn in place, spaced log
 * lines, or nothing. A finished frame raises the count and reads the clock, and the time since the
 * last output decides whether anything is shown. The text builders work from a ProgressPoint
 * snapshot alone, so bar, log line and summary share the same helpers for rate, percentage and
 * time. Ending a render, by completion or by giving up, switches the style to Quiet, so later
 * calls print nothing.
 */
#include "host/render_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace zv::host {
namespace {

// Redrawing the bar more often than this only costs time.
constexpr double barInterval = 0.1;
constexpr int maxBarWidth = 30;
constexpr int minBarWidth = 10;

int terminalColumns() {
    winsize size{};
    // Standard error may be redirected or report a width of 0; both fall back to 80 columns.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::optional<double> framesPerSecond(const ProgressPoint& point) {
    // No rate before the first frame or before time has passed, so remainingText can divide by the
    // result.
    if (point.elapsed <= 0 || point.done == 0) {
        return std::nullopt;
    }
    return static_cast<double>(point.done) / point.elapsed;
}

std::string fpsText(const ProgressPoint& point) {
    const std::optional<double> fps = framesPerSecond(point);
    return fps ? formatted("%.1f fps", *fps) : "-- fps";
}

std::optional<int> percent(const ProgressPoint& point) {
    if (!point.total || *point.total <= 0) {
        return std::nullopt;
    }
    // Integer division rounds down, so 299 of 300 gives 99 and 100 appears only once `done`
    // reaches the total. Frames beyond the total still give 100.
    return static_cast<int>(100 * std::min(point.done, *point.total) / *point.total);
}

std::string remainingText(const ProgressPoint& point) {
    const std::optional<double> fps = framesPerSecond(point);
    if (!point.total || !fps) {
        return "";
    }
    // Frames beyond the total count as none left. With 150 of 300 done in 5 seconds, 150 frames at
    // 30 fps give "0:05 left".
    const int64_t left = std::max<int64_t>(*point.total - point.done, 0);
    return durationText(static_cast<double>(left) / *fps) + " left";
}

std::string countText(const ProgressPoint& point) {
    std::string text = std::to_string(point.done);
    if (point.total) {
        text += '/';
        text += std::to_string(*point.total);
    }
    return text;
}

}  // namespace

std::string durationText(double seconds) {
    // 3723.9 seconds become 3723: 1 hour, 62 % 60 = 2 minutes and 3 seconds, so "1:02:03". A
    // negative time shows as "0:00".
    const int64_t whole = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole / 60 % 60;
    char text[48];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(whole % 60));
    }
    return text;
}

std::string progressBar(std::string_view name, const ProgressPoint& point, int columns) {
    // In the order they go when the terminal is too narrow for all, the last first.
    std::vector<std::string> figures{countText(point), fpsText(point),
                                     durationText(point.elapsed) + " elapsed"};
    if (const std::string left = remainingText(point); !left.empty()) {
        figures.push_back(left);
    }
    const std::optional<int> share = percent(point);
    // " [", "] 100%", and a column spare so the cursor never wraps.
    const int barFrame = share ? 8 : 0;
    // The width of everything except the bar's own cells, measured again after a figure is
    // dropped.
    const auto length = [&] {
        int total = static_cast<int>(name.size()) + barFrame + 1;
        for (const std::string& figure : figures) {
            total += 2 + static_cast<int>(figure.size());
        }
        return total;
    };
    // The example in the header needs 62 columns beside its bar. At 70 columns a bar of 10 does
    // not fit, so the time left goes; that leaves 51 and a bar of 19. The frame count stays
    // whatever the width.
    while (figures.size() > 1 && length() + (share ? minBarWidth : 0) > columns) {
        figures.pop_back();
    }
    std::string line(name);
    if (share) {
        const int width = std::clamp(columns - length(), minBarWidth, maxBarWidth);
        const int filled = *share * width / 100;
        line += " [" + std::string(static_cast<size_t>(filled), '#') +
                std::string(static_cast<size_t>(width - filled), '-') + "] " +
                formatted("%3.0f%%", *share);
    }
    for (const std::string& figure : figures) {
        line += "  " + figure;
    }
    // A long name can still overrun. The cut matters because draw() returns with '\r', which
    // reaches only the start of the current row: a wrapped line would leave its upper part behind.
    if (static_cast<int>(line.size()) >= columns) {
        line.resize(static_cast<size_t>(std::max(columns - 1, 0)));
    }
    return line;
}

std::string progressLine(std::string_view name, const ProgressPoint& point) {
    std::string line = std::string(name) + ": frame " + countText(point);
    if (const std::optional<int> share = percent(point)) {
        line += " (" + std::to_string(*share) + "%)";
    }
    line += ", " + fpsText(point) + ", " + durationText(point.elapsed) + " elapsed";
    if (const std::string left = remainingText(point); !left.empty()) {
        line += ", " + left;
    }
    return line;
}

std::string progressSummary(std::string_view name, const ProgressPoint& point) {
    return std::string(name) + ": " + std::to_string(point.done) + " frames in " +
           durationText(point.elapsed) + " (" + fpsText(point) + ")";
}

// Members are initialized in the order the class declares them: `clock_` must come before
// `started_`, which calls it, and `started_` before `lastShown_`.
RenderProgress::RenderProgress(std::ostream& out, ProgressStyle style, std::string name,
                               std::optional<int64_t> total, Clock clock, int columns)
    : out_(out),
      style_(style),
      name_(std::move(name)),
      total_(total),
      clock_(std::move(clock)),
      started_(clock_()),
      lastShown_(started_),
      columns_(style == ProgressStyle::Terminal && columns == 0 ? terminalColumns() : columns) {}

void RenderProgress::frameDone() {
    ++done_;
    const double now = clock_();
    // The first frame draws at once, whatever the interval; the log style instead waits a full
    // logInterval from the start.
    if (style_ == ProgressStyle::Terminal && (!drawn_ || now - lastShown_ >= barInterval)) {
        lastShown_ = now;
        draw();
    } else if (style_ == ProgressStyle::Log && now - lastShown_ >= logInterval) {
        lastShown_ = now;
        out_ << progressLine(name_, point()) << '\n' << std::flush;
    }
}

void RenderProgress::finish() {
    if (style_ == ProgressStyle::Terminal) {
        // Drawn regardless of barInterval, so the last bar shows the final count.
        draw();
        out_ << '\n' << std::flush;
    } else if (style_ == ProgressStyle::Log) {
        out_ << progressSummary(name_, point()) << '\n' << std::flush;
    }
    style_ = ProgressStyle::Quiet;
}

void RenderProgress::abandon() {
    if (style_ == ProgressStyle::Terminal && drawn_) {
        out_ << '\n' << std::flush;
    }
    style_ = ProgressStyle::Quiet;
}

double RenderProgress::steadySeconds() {
    // A steady clock, so setting the system time during a render does not disturb the elapsed
    // time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ProgressPoint RenderProgress::point() const {
    return {done_, total_, clock_() - started_};
}

void RenderProgress::draw() {
    // Back to the line's start, the new text, and away with what a longer text left.
    out_ << '\r' << progressBar(name_, point(), columns_) << "\033[K" << std::flush;
    drawn_ = true;
}

}  // namespace zv::host
