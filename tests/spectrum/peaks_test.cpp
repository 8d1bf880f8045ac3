/*
 * Tests the peak marks that float over the bars, first their motion and then their drawing. The
 * motion tests call advancePeak directly on one band and compare whole sequences of positions,
 * with the band's state carrying over from one run to the next. The drawing tests send a complete
 * frame to a recording host and check which strip and row each block is copied from. A final test
 * shows that hidden peaks keep moving.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copy_recorder.h"
#include "spectrum/spectrum_frame.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

// One band's peak advanced frame by frame, as the band loop does after each bar.
class PeakTrack : public testing::Test {
  protected:
    static constexpr int32_t band = 9;

    SpectrumBands bands;
    // The defaults behind the expected numbers: a hold of 25 frames (PeakInteval) and a PeakDrop
    // of 4, which is 0.4 pixels a frame.
    SpectrumSettings settings = plainSettings();
    float H = 200;

    float& P() { return bands.PeakPos[band]; }
    int16_t& M() { return bands.PeakMoving[band]; }
    float& T() { return bands.PeakTimer[band]; }

    // The positions over `frames` frames of a bar at `level`.
    std::vector<float> run(int32_t level, int frames) {
        std::vector<float> positions;
        for (int k = 0; k < frames; ++k) {
            advancePeak(bands, band, level, H, settings);
            positions.push_back(P());
        }
        return positions;
    }

    // A bar that has stood at `level` long enough to have caught its peak there.
    void caughtAt(int32_t level) {
        run(level, 2);
        ASSERT_EQ(P(), level);
        ASSERT_EQ(T(), 0);
        ASSERT_EQ(M(), 0);
    }
};

TEST_F(PeakTrack, DropHoldsThenFallsOntoTheBarAndIsCaught) {
    caughtAt(100);
    std::vector<float> expected(25, 100.0f);
    // PeakDrop 4: four tenths of a pixel a frame, until the lift puts it onto the bar.
    for (float p = 100;;) {
        p = static_cast<float>(p - 0.4);
        expected.push_back(p < 50 ? 50.0f : p);
        if (p < 50) {
            break;
        }
    }
    EXPECT_EQ(expected.size(), 150u);  // frame 149 lands on the bar
    EXPECT_EQ(expected[25], 99.6f);
    EXPECT_EQ(run(50, 150), expected);
    EXPECT_EQ(M(), -1);
    run(50, 1);
    EXPECT_EQ(P(), 50);
    EXPECT_EQ(T(), 0);
    EXPECT_EQ(M(), 0);
}

TEST_F(PeakTrack, FlyHoldsThenRisesToTheFarEdgeAndJumpsBackOntoTheBar) {
    settings.PeakDraw = 1;
    caughtAt(100);
    std::vector<float> expected(25, 100.0f);
    // Here rounding works the other way: 250 steps of 0.4 would exactly reach 200 but stay just
    // short, so the 251st crosses the edge and the total is 25 + 251 = 276.
    for (float p = 100;;) {
        p = static_cast<float>(p + 0.4);
        expected.push_back(p >= 200 ? 50.0f : p);
        if (p >= 200) {
            break;
        }
    }
    EXPECT_EQ(expected.size(), 276u);
    EXPECT_EQ(run(50, 276), expected);
    // Caught in the very frame of the jump.
    EXPECT_EQ(T(), 0);
    EXPECT_EQ(M(), 0);
}

TEST_F(PeakTrack, LoopClimbsByHalfPixelsTurnsAtTheEdgeAndComesBack) {
    settings.PeakDraw = 2;
    settings.PeakInteval = 3;  // not used by "Loop"
    // Places the peak on the bar directly, so the first frame already climbs instead of lifting it
    // there. Half-pixel steps are exact in float, so the expected positions can be computed by
    // multiplication.
    P() = 50;
    std::vector<float> expected;
    for (int k = 1; k <= 299; ++k) {
        expected.push_back(50 + 0.5f * k);  // 50.5 to 199.5
    }
    expected.push_back(199.5f);  // reaches 200 and turns in the same frame
    for (int k = 1; k <= 299; ++k) {
        expected.push_back(199.5f - 0.5f * k);  // 199 down to 50, where it is released
    }
    // Shows that the cycle restarts: one frame after touching the bar at 50 the peak climbs again.
    expected.push_back(50.5f);
    EXPECT_EQ(run(50, static_cast<int>(expected.size())), expected);
}

TEST_F(PeakTrack, LoopNeverEqualsAnEdgeBetweenHalfPixelsAndStaysAboveIt) {
    settings.PeakDraw = 2;
    H = 200.3f;
    P() = 50;
    const std::vector<float> positions = run(50, 400);
    // Index 299 is frame 300: 50 + 300 * 0.5 = 200, still below 200.3. The next step gives 200.5,
    // so no frame lands on the edge exactly, and the last 100 positions all stay there.
    EXPECT_EQ(positions[299], 200.0f);
    EXPECT_EQ(positions[300], 200.5f);
    EXPECT_EQ(std::vector<float>(positions.begin() + 300, positions.end()),
              std::vector<float>(100, 200.5f));
}

TEST_F(PeakTrack, ARisingBarKeepsLiftingItsPeakSoItFallsWithoutHoldWhenTheBarDrops) {
    caughtAt(0);
    for (int32_t level = 1; level <= 30; ++level) {
        run(level, 1);
        EXPECT_EQ(P(), level);
    }
    EXPECT_EQ(M(), -1);
    // Every lift counts as a waiting frame and none resets the timer, so it stands at 30, already
    // past the pause of 25. When the bar drops to 10, one frame still shows 30 and the fall starts
    // with the next.
    EXPECT_EQ(T(), 30);
    EXPECT_EQ(run(10, 3), (std::vector<float>{30, 29.6f, static_cast<float>(29.6f - 0.4)}));
}

// The timer, a float, stops counting at 2^24; a pause one frame longer is never reached, so
// the peak holds where it is however long it waits.
TEST_F(PeakTrack, APauseBeyondTheTimersLastStepIsNeverReached) {
    for (const int16_t behaviour : {int16_t{0}, int16_t{1}}) {
        settings.PeakDraw = behaviour;
        // This is 2^24 + 1, which a float cannot hold. Converted to float it would round to
        // 16777216, equal the timer and end the pause, so the comparison has to keep the integer's
        // full value.
        settings.PeakInteval = 16777217;
        P() = 100;
        M() = -1;
        // Starts at the last step, where adding 1 rounds back to the same float, instead of
        // running millions of frames to get there.
        T() = 16777216.0f;
        EXPECT_EQ(run(50, 3), std::vector<float>(3, 100.0f)) << "PeakDraw " << behaviour;
        EXPECT_EQ(T(), 16777216.0f);
    }
}

TEST_F(PeakTrack, AnUnknownBehaviourOnlyLiftsThePeak) {
    settings.PeakDraw = 3;
    EXPECT_EQ(run(40, 2), (std::vector<float>{40, 40}));
    EXPECT_EQ(run(60, 1), (std::vector<float>{60}));
    EXPECT_EQ(run(10, 30), std::vector<float>(30, 60));
}

// One expected peak drawing. An empty rows list means that nothing may be copied for the bar, in
// which case source and sourceRow go unused.
struct BlockCase {
    const char* name;
    int16_t style;
    int16_t posY;
    int16_t fill;
    int16_t gradient;
    const char* source;
    int32_t sourceRow;
    std::vector<int32_t> rows;  // of the blocks, in drawing order
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class SpectrumPeakBlock : public testing::TestWithParam<BlockCase> {};

// The second bar's peak, P = L = 50, H = 200; bars are not shown.
TEST_P(SpectrumPeakBlock, IsCopiedFromThePeakBoxOrTheStrip) {
    const BlockCase& c = GetParam();
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = c.style;
    settings.PosY = c.posY;
    settings.FillMode = c.fill;
    settings.PeakGradient = c.gradient;
    // With the bars hidden, the copies recorded at the bar's left edge are the peak's alone.
    settings.ShowBar = 0;
    settings.ShowPeak = -1;
    settings.PeakHeight = 3;
    settings.PeakDraw = 3;
    withAnalyser(settings, [&](Spectrum& object) {
        CopyRecorder host;
        Levels levels;
        // Each band from 1 up gets a weighted level of 50, for example 50 / 140 * 140 for band 10.
        // Band 0 stays at zero and pulls down the first bar's average, which is why the test looks
        // at the second bar, made of bands 9 to 16.
        for (int32_t i = 1; i < 256; ++i) {
            levels.values[i] = static_cast<float>(50 / (40.0 + 10.0 * i));
        }
        drawFrame(object, host, levels, 200, 320);
        const SpectrumStrips strips = SpectrumDialog::touch().strips();
        const std::string source = c.source;
        const DeviceContext* from = source == "picTop"      ? &strips.picTop.deviceContext()
                                    : source == "picMiddle" ? &strips.picMiddle.deviceContext()
                                    : source == "picBottom" ? &strips.picBottom.deviceContext()
                                                            : &strips.picPeak.deviceContext();
        std::vector<Copy> expected;
        for (const int32_t row : c.rows) {
            // The 320 pixels shared by 32 bars give 10 each, and the one-pixel gap leaves a width
            // of 9, with the second bar starting at 11. The source is read from column 0 at the
            // same size, so the block is not stretched.
            expected.push_back({from, 11, row, 9, 3, 0, c.sourceRow, 9, 3});
        }
        EXPECT_EQ(host.at(11), expected);
    });
}

// With H = 200 and a peak of 50, the block lies at 50 from the top, at 200 - 50 = 150 from the
// bottom, and at 100 - 25 and 100 + 25 around the middle. Without a gradient, and for LED even
// with one, it comes from row 0 of picPeak. Otherwise it comes from the anchoring's own strip, at
// a row that depends on the fill, and both middle blocks share that row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumPeakBlock,
    testing::Values(
        BlockCase{"Top", StyleBars, AnchorTop, FillNormal, 0, "picPeak", 0, {50}},
        BlockCase{"Bottom", StyleBars, AnchorBottom, FillFire, 0, "picPeak", 0, {150}},
        BlockCase{"Middle", StyleBars, AnchorMiddle, FillNormal, 0, "picPeak", 0, {75, 125}},
        BlockCase{"LedIgnoresGradient", StyleLed, AnchorTop, FillFire, -1, "picPeak", 0, {50}},
        BlockCase{"GradientTopNormal", StyleBars, AnchorTop, FillNormal, -1, "picTop", 50, {50}},
        BlockCase{"GradientTopFire", StyleBars, AnchorTop, FillFire, -1, "picTop", 199, {50}},
        BlockCase{"GradientTopColumn", StyleBars, AnchorTop, FillColumn, -1, "picTop", 75, {50}},
        BlockCase{"GradientBottomNormal",
                  StyleBars,
                  AnchorBottom,
                  FillNormal,
                  -1,
                  "picBottom",
                  150,
                  {150}},
        BlockCase{
            "GradientBottomFire", StyleBars, AnchorBottom, FillFire, -1, "picBottom", 0, {150}},
        BlockCase{"GradientMiddleNormal",
                  StyleBars,
                  AnchorMiddle,
                  FillNormal,
                  -1,
                  "picMiddle",
                  75,
                  {75, 125}},
        BlockCase{"GradientMiddleFire",
                  StyleBars,
                  AnchorMiddle,
                  FillFire,
                  -1,
                  "picMiddle",
                  175,
                  {75, 125}},
        BlockCase{"GradientMiddleColumn",
                  StyleBars,
                  AnchorMiddle,
                  FillColumn,
                  -1,
                  "picMiddle",
                  150,
                  {75, 125}},
        BlockCase{"GradientUnknownFill", StyleBars, AnchorTop, 5, -1, "picTop", 0, {}},
        BlockCase{"UnknownAnchoring", StyleBars, 4, FillNormal, 0, "picPeak", 0, {}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(SpectrumPeaks, AdvanceWhetherOrNotTheyAreShown) {
    SpectrumSettings settings = plainSettings();
    settings.ShowPeak = 0;
    withAnalyser(settings, [](Spectrum& object) {
        CopyRecorder host;
        Levels levels;
        // The divisors are the weights of bands 3 and 9, 40 + 30 and 40 + 90, so the weighted
        // levels are 16 and 40. A bar's peak is stored under its first band, hence the indices 0
        // and 9 below.
        levels.values[3] = static_cast<float>(16 / 70.0);
        levels.values[9] = static_cast<float>(40 / 130.0);
        drawFrame(object, host, levels, 200, 320);
        // The bars average bands 0 to 7 and 9 to 16, those without input having sunk to -1:
        // (16 - 6) / 8 and (40 - 7) / 8.
        EXPECT_EQ(object.bands().PeakPos[0], 1);
        EXPECT_EQ(object.bands().PeakPos[9], 4);
        // A band the step skips keeps its state.
        EXPECT_EQ(object.bands().PeakPos[3], 0);
    });
}

}  // namespace
}  // namespace zv
