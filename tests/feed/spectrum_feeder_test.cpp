#include "feed/spectrum_feeder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zv::feed {
namespace {

SampleHistory toneOnBin(double bin, double amplitude) {
    SampleHistory history(8192);
    std::vector<float> tone(8192);
    for (size_t n = 0; n < tone.size(); ++n) {
        tone[n] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * bin * n / 2048));
    }
    history.append(tone);
    return history;
}

TEST(SpectrumFeeder, MapsDecibelsOntoTheAreaThroughTheBandWeight) {
    // A full-scale sine on bin 100 fills the area at the starter zoom; -35 dB half of it.
    EXPECT_FLOAT_EQ(SpectrumFeeder::levelOf(1.0, 100, 360) * 1040 * 3, 360);
    EXPECT_NEAR(SpectrumFeeder::levelOf(std::pow(10, -35 / 20.0), 100, 360) * 1040 * 3, 180, 1e-3);
    EXPECT_EQ(SpectrumFeeder::levelOf(1e-5, 100, 360), 0);
    EXPECT_EQ(SpectrumFeeder::levelOf(0, 7, 360), 0);
    // Louder than full scale is clipped to the top.
    EXPECT_FLOAT_EQ(SpectrumFeeder::levelOf(4.0, 10, 100) * 140 * 3, 100);
}

TEST(SpectrumFeeder, ASineOnItsBinReadsItsLevelAndTheRestStaysLow) {
    SpectrumFeeder feeder;
    const SampleHistory history = toneOnBin(100, 0.5);
    const zv_array& levels = feeder.dataFor(history, 8192, 360);
    ASSERT_EQ(levels.type, ZV_ELEMENT_FLOAT32);
    ASSERT_EQ(levels.lower_bound, 0);
    ASSERT_EQ(levels.count, 1025);
    const auto* data = static_cast<const float*>(levels.data);
    EXPECT_NEAR(data[100], SpectrumFeeder::levelOf(0.5, 100, 360), 1e-4);
    EXPECT_NEAR(data[99], SpectrumFeeder::levelOf(0.25, 99, 360), 1e-4);  // the main lobe
    EXPECT_LT(data[120], SpectrumFeeder::levelOf(0.0005, 120, 360));
    EXPECT_LT(data[10], SpectrumFeeder::levelOf(0.0005, 10, 360));

    // A -6 dBFS sine no longer pins its bar: a bar averages eight bands, and even its own
    // band stays below the top at the starter zoom.
    EXPECT_LT(data[100] * 1040 * 3, 360 * 0.95);
    // Before the sound starts the window hears silence.
    const zv_array& quiet = feeder.dataFor(history, 0, 360);
    const auto* silent = static_cast<const float*>(quiet.data);
    EXPECT_EQ(std::vector<float>(silent, silent + 1025), std::vector<float>(1025, 0.0f));
}

}  // namespace
}  // namespace zv::feed
