/*
 * Runs hand-made audio clips through the sample-block and spectrum feeders and checks the arrays
 * that come back: element type, length and values. Most clips are ramps whose values tell their
 * own position, so an expected block also shows where it was read from.
 */
#include "host/feeder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <vector>

#include "host/host_errors.h"
#include "host/spectrum_feeder.h"

namespace zv::host {
namespace {

// Sample i holds i + 1, so in these short ramps a zero in a block can only be padding.
AudioClip ramp(int count, bool loops) {
    AudioClip clip;
    clip.samples.resize(static_cast<size_t>(count));
    std::iota(clip.samples.begin(), clip.samples.end(), int16_t{1});
    clip.loops = loops;
    return clip;
}

std::vector<int16_t> block(Feeder& feeder, const AudioClip& audio, int64_t position) {
    const zv_array& array = feeder.dataAt(audio, position);
    EXPECT_EQ(array.type, ZV_ELEMENT_INT16);
    EXPECT_EQ(array.lower_bound, 0);
    const auto* data = static_cast<const int16_t*>(array.data);
    return {data, data + array.count};
}

TEST(SampleBlockFeeder, GivesTheSamplesFromThePosition) {
    const AudioClip clip = ramp(10, false);
    SampleBlockFeeder feeder(4);
    EXPECT_EQ(block(feeder, clip, 0), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(block(feeder, clip, 5), (std::vector<int16_t>{6, 7, 8, 9}));
}

TEST(SampleBlockFeeder, PadsPastTheEndWithSilenceOrWrapsALoop) {
    SampleBlockFeeder feeder(4);
    // Position 8 of ten samples reads 9 and 10, then two places past the end.
    EXPECT_EQ(block(feeder, ramp(10, false), 8), (std::vector<int16_t>{9, 10, 0, 0}));
    EXPECT_EQ(block(feeder, ramp(10, false), 50), (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(block(feeder, ramp(10, true), 8), (std::vector<int16_t>{9, 10, 1, 2}));
    // 31 modulo 3 is 1, and index 1 holds 2, so the block runs 2, 3 and wraps to 1, 2.
    EXPECT_EQ(block(feeder, ramp(3, true), 31), (std::vector<int16_t>{2, 3, 1, 2}));
    // An empty loop has no length to wrap by and must still give a full block of zeros.
    EXPECT_EQ(block(feeder, ramp(0, true), 0), (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST(MakeFeeder, BarsHearBlocksOf1024Samples) {
    const auto feeder = makeFeeder("Bars");
    EXPECT_EQ(feeder->dataAt(ramp(1, false), 0).count, 1024);
    EXPECT_EQ(makeFeeder("Zym_visOscillscope")->dataAt(ramp(1, false), 0).count, 4001);
    EXPECT_EQ(makeFeeder("Zym_visSpectrum")->dataAt(ramp(1, false), 0).count, 1025);
}

TEST(SpectrumFeeder, AFullScaleSineReadsTheScaleOnItsBin) {
    AudioClip tone;
    tone.loops = true;
    tone.samples.resize(44100);
    // Bin 100 of the 2048-point window: 100 * 44100 / 2048 Hz.
    for (size_t n = 0; n < tone.samples.size(); ++n) {
        tone.samples[n] = static_cast<int16_t>(
            std::lround(32767 * std::sin(2 * std::numbers::pi * 100 * double(n) / 2048)));
    }
    SpectrumFeeder feeder(0.5f);
    // The sine does not join up at the loop's seam, but position 4096 is more than one window from
    // both ends, so no window there crosses it.
    const zv_array& levels = feeder.dataAt(tone, 4096);
    ASSERT_EQ(levels.type, ZV_ELEMENT_FLOAT32);
    ASSERT_EQ(levels.lower_bound, 0);
    ASSERT_EQ(levels.count, 1025);
    const auto* data = static_cast<const float*>(levels.data);
    // A whole 100 cycles fit the window, so bin 100 reads the full 0.5 and its neighbour half of
    // that.
    EXPECT_NEAR(data[100], 0.5, 0.01);
    EXPECT_NEAR(data[99], 0.25, 0.01);  // the Hann window's main lobe
    EXPECT_LT(data[110], 0.001);
    EXPECT_LT(data[10], 0.001);

    // Before the audio starts the window hears silence.
    const AudioClip silence = ramp(0, false);
    const auto* quiet = static_cast<const float*>(feeder.dataAt(silence, 0).data);
    EXPECT_EQ(std::vector<float>(quiet, quiet + 1025), std::vector<float>(1025, 0.0f));
}

}  // namespace
}  // namespace zv::host
