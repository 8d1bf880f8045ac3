#include "host/render_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace zv::host {
namespace {

TEST(DurationText, MinutesAndSecondsWithHoursWhenNeeded) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},     {4.99, "0:04"},    {65, "1:05"},
                 {3599, "59:59"}, {3600, "1:00:00"}, {-3, "0:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(durationText(c.seconds), c.text) << c.seconds;
    }
}

TEST(ProgressText, BarLineAndSummary) {
    const ProgressPoint half{150, 300, 5};
    EXPECT_EQ(progressBar("Bars.Fire", half),
              "Bars.Fire [###############---------------]  50%  150/300  30.0 fps  0:05 elapsed"
              "  0:05 left");
    EXPECT_EQ(progressLine("Bars.Fire", half),
              "Bars.Fire: frame 150/300 (50%), 30.0 fps, 0:05 elapsed, 0:05 left");
    EXPECT_EQ(progressSummary("Bars.Fire", {300, 300, 10}),
              "Bars.Fire: 300 frames in 0:10 (30.0 fps)");
    // A narrow terminal gets a shorter bar, then a shorter line, never one that wraps.
    EXPECT_EQ(progressBar("Zym_visSpectrum.Spectrum", half, 80),
              "Zym_visSpectrum.Spectrum [#######-------]  50%  150/300  30.0 fps  0:05 elapsed");
    EXPECT_EQ(progressBar("Zym_visSpectrum.Spectrum", half, 50),
              "Zym_visSpectrum.Spectrum [#####-----]  50%  150/3");
    EXPECT_EQ(progressBar("Zym_visSpectrum.Spectrum", half, 20), "Zym_visSpectrum.Spe");
    // No length known: no bar, share or time left; before the first frame no rate.
    EXPECT_EQ(progressBar("A.B", {7, std::nullopt, 2}), "A.B  7  3.5 fps  0:02 elapsed");
    EXPECT_EQ(progressLine("A.B", {0, 10, 0}), "A.B: frame 0/10 (0%), -- fps, 0:00 elapsed");
    // A render that runs past its estimate stays at 100% with nothing left.
    EXPECT_EQ(progressLine("A.B", {12, 10, 1}),
              "A.B: frame 12/10 (100%), 12.0 fps, 0:01 elapsed, 0:00 left");
}

// A render of `frames` frames taking `step` seconds each.
std::string shown(ProgressStyle style, int frames, double step) {
    std::ostringstream out;
    double now = 100;
    RenderProgress progress(
        out, style, "A.B", frames, [&] { return now; }, 120);
    for (int i = 0; i < frames; ++i) {
        now += step;
        progress.frameDone();
    }
    progress.finish();
    return out.str();
}

TEST(RenderProgress, ALogGetsALineEveryFiveSecondsAndOneAtTheEnd) {
    EXPECT_EQ(shown(ProgressStyle::Log, 12, 1),
              "A.B: frame 5/12 (41%), 1.0 fps, 0:05 elapsed, 0:07 left\n"
              "A.B: frame 10/12 (83%), 1.0 fps, 0:10 elapsed, 0:02 left\n"
              "A.B: 12 frames in 0:12 (1.0 fps)\n");
    EXPECT_EQ(shown(ProgressStyle::Log, 100, 0.01), "A.B: 100 frames in 0:01 (100.0 fps)\n");
}

TEST(RenderProgress, ATerminalGetsOneBarRedrawnInPlace) {
    // Frames of 1/32 s: the bar is drawn for the first and then every fourth, when a tenth of
    // a second has passed, and once more at the end.
    const std::string text = shown(ProgressStyle::Terminal, 100, 1.0 / 32);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1 + 24 + 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.rfind("\rA.B [------------------------------]   1%  1/100  ", 0), 0u) << text;
    EXPECT_TRUE(
        text.ends_with("\rA.B [##############################] 100%  100/100  32.0 fps  "
                       "0:03 elapsed  0:00 left\033[K\n"))
        << text;
}

TEST(RenderProgress, QuietShowsNothingAndAStoppedBarEndsItsLine) {
    EXPECT_EQ(shown(ProgressStyle::Quiet, 100, 1), "");
    std::ostringstream out;
    double now = 0;
    RenderProgress progress(
        out, ProgressStyle::Terminal, "A.B", 4, [&] { return now; }, 120);
    progress.frameDone();
    progress.abandon();
    progress.finish();
    EXPECT_EQ(out.str(),
              "\rA.B [#######-----------------------]  25%  1/4  -- fps  0:00 elapsed\033[K\n");
    // A log needs no line ended.
    std::ostringstream log;
    RenderProgress logged(log, ProgressStyle::Log, "A.B", 4, [&] { return now; });
    logged.frameDone();
    logged.abandon();
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace zv::host
