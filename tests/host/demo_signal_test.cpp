/*
 * Checks the built-in demo sound by measuring its samples: that it repeats exactly, how loud it is
 * and that it has a beat. Levels are measured with rms and compared in decibels.
 */
#include "host/demo_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zv::host {
namespace {

// Full scale, 32768, is 0 dB, so a peak of about 23198 is -3 dB.
double decibels(double level) {
    return 20 * std::log10(level / 32768.0);
}

// count must be above 0, as the sum is divided by it.
double rms(const AudioClip& clip, int64_t first, int64_t count) {
    double sum = 0;
    for (int64_t i = first; i < first + count; ++i) {
        const double s = clip.sampleAt(i);
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(DemoSignal, IsTheSameEveryTime) {
    const AudioClip first = demoSignal();
    const AudioClip second = demoSignal();
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_EQ(first.sampleRate, 44100);
    EXPECT_TRUE(first.loops);
    EXPECT_GE(first.samples.size(), 4u * 44100);
}

TEST(DemoSignal, PeaksNearMinusThreeDecibels) {
    const AudioClip clip = demoSignal();
    int peak = 0;
    for (int16_t s : clip.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_NEAR(decibels(peak), -3.0, 0.1);
    EXPECT_GT(decibels(rms(clip, 0, static_cast<int64_t>(clip.samples.size()))), -25.0);
}

// The bars should jump on every beat: the 50 ms after each beat of 0.5 s carry far more
// than the 50 ms before the next.
TEST(DemoSignal, PulsesWithTheBeat) {
    const AudioClip clip = demoSignal();
    const int64_t beat = clip.sampleRate / 2;
    const int64_t window = clip.sampleRate / 20;
    // Rounds down, so the last window, which ends at beats * beat, stays inside the clip.
    const int64_t beats = static_cast<int64_t>(clip.samples.size()) / beat;
    for (int64_t b = 0; b < beats; ++b) {
        const double onBeat = rms(clip, b * beat, window);
        const double beforeNext = rms(clip, (b + 1) * beat - window, window);
        // 6 dB is about twice the level.
        EXPECT_GT(decibels(onBeat) - decibels(beforeNext), 6.0) << "beat " << b;
    }
}

}  // namespace
}  // namespace zv::host
