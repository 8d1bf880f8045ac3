/*
 * Checks the 52 curves each frame draws, by recording pen moves and line segments instead of
 * pixels. A reference path, built from the curve formula, and a reference phase counter say what
 * the engine should produce. Phase, levels and colours live in the engine and carry over between
 * frames, so several tests run a sequence of frames on one object. The rest cover areas too
 * shallow, too narrow or too wide for an ordinary frame.
 */
#include "bars/frequency_waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/numeric.h"
#include "recording_context.h"

namespace zv {
namespace {

// Segments pile up in dc over successive draws, so a test that looks at one frame of several must
// clear them first.
struct Waves {
    FrequencyWaves engine;
    RecordingContext dc;
    std::vector<int16_t> block = std::vector<int16_t>(1024, 0);

    void draw(float height, float width) {
        ArrayView<int16_t> data(block.data(), 0, 1024);
        engine.drawVis(dc, data, height, width);
    }
};

// The path of one curve: (x + A sin(t + p), H/2 + 50 cos(t + p) + 50 cos t + r sin(t + p)).
std::vector<Segment> curve(float phase, float amplitude, int32_t r, float height, int32_t width,
                           Colour colour) {
    std::vector<Segment> path;
    // The pen starts at the left edge at half height, so the first segment runs from there to the
    // point for x = 0.
    int32_t x0 = 0, y0 = toInt32(height / 2.0);
    // Both ends count: width 100 gives x = 0, 2, ... 100, which is 51 segments.
    for (int32_t x = 0; x <= width; x += 2) {
        // One pixel is one degree. The results are compared exactly, so the casts to float here
        // and below matter: rounding at another step could move a point by a pixel.
        const float theta = static_cast<float>(x * 3.141592659 / 180);
        const double angle = double{theta} + phase;
        const float s = static_cast<float>(std::sin(angle) * r);
        const float yc = static_cast<float>(std::cos(angle) * 50 + height / 2.0);
        const float xo = static_cast<float>(std::sin(angle) * amplitude);
        const float yo = static_cast<float>(std::cos(theta) * 50);
        const Segment segment{x0, y0, toInt32(x + double{xo}), toInt32(double{s} + yc + yo),
                              colour};
        path.push_back(segment);
        x0 = segment.x1;
        y0 = segment.y1;
    }
    return path;
}

float advance(float phase, int curves) {
    // Adds step by step, since the float rounding of each addition carries into the next;
    // multiplying the step by the count could give other bits.
    for (int n = 0; n < curves; ++n) {
        phase = static_cast<float>(phase + 10.0 / 180 * 3.14159265);
        if (phase > 100) {
            phase = 0;
        }
    }
    return phase;
}

TEST(FrequencyWaves, SilenceDrawsFixedBlackCurvesWhileThePhaseAdvances) {
    Waves waves;
    waves.draw(200, 100);
    ASSERT_EQ(waves.dc.segments.size(), 52u * 51u);
    for (int n = 0; n < 52; ++n) {
        const std::vector<Segment> drawn(waves.dc.segments.begin() + n * 51,
                                         waves.dc.segments.begin() + (n + 1) * 51);
        // Curve n is drawn with the phase left by the n curves before it, so the advance comes
        // after the drawing.
        ASSERT_EQ(drawn, curve(advance(0, n), 0, 0, 200, 100, 0)) << "curve " << n;
    }
    EXPECT_EQ(waves.engine.wavePhase(), advance(0, 52));
    EXPECT_EQ(waves.dc.livePens, 0);
    EXPECT_EQ(waves.dc.selectedPen, RecordingContext::startingPen);
}

TEST(FrequencyWaves, PhaseRunsInTenDegreeStepsAndResetsOnThe573rdCurve) {
    EXPECT_FLOAT_EQ(advance(0, 1), 0.1745329f);
    EXPECT_FLOAT_EQ(advance(0, 2), 0.3490658f);
    // 572 steps of 0.17453 make about 99.8, and the next one passes 100 and resets the phase to 0.
    EXPECT_GT(advance(0, 572), 99.0f);
    EXPECT_EQ(advance(0, 573), 0.0f);

    Waves waves;
    // 12 frames make 624 curves, so the engine goes through the reset and 51 steps beyond it.
    for (int frame = 0; frame < 12; ++frame) {
        waves.draw(200, 10);
    }
    EXPECT_EQ(waves.engine.wavePhase(), advance(0, 12 * 52));
}

TEST(FrequencyWaves, ANewHighTurnsGreyThenDarkensByTheRoundedAmplitude) {
    // An impulse's flat spectrum weighted at bin 0: level 249.99, amplitude 5.
    Waves waves;
    waves.block[0] = 12178;
    waves.draw(200, 10);
    // The curve is drawn in the grey 0x808080, and only then does each channel lose the amplitude:
    // 0x80 - 5 = 0x7B.
    EXPECT_EQ(waves.dc.segments.front().colour, 0x808080u);
    EXPECT_EQ(waves.engine.waveColor(0), 0x7B7B7B);

    // In silence the level loses a hundredth per frame and the colour runs on past black.
    waves.block[0] = 0;
    int32_t colour = 0x7B7B7B;
    // 1023 / 2.1 = 487.14, so the weight at bin 0 is 10 / 487.14 = 0.020528, and 12178 times that
    // is 249.99. The amplitude is sqrt(249.99 / 10), which rounds to 5.
    float level = 12178 * static_cast<float>(10 / (1023 / 2.1));
    for (int frame = 0; frame < 30; ++frame) {
        level = static_cast<float>(level - level * 0.01);
        waves.draw(200, 10);
        const float amplitude = static_cast<float>(std::sqrt(level / 10.0));
        const int32_t a = toInt16(amplitude);
        // The amplitude rounds to 5 for 20 frames and to 4 for the last 10, taking 140 from each
        // channel's 123. The colour therefore ends below zero, with no stop at black.
        colour -= a * 0x010101;
    }
    EXPECT_LT(colour, 0);
    EXPECT_EQ(waves.engine.waveColor(0), colour);
}

TEST(FrequencyWaves, AmplitudeFoldsIntoHalfTheHeight) {
    // A tone on bin 480 gives amplitude 130; on a 100-pixel area r = 130 mod 50 = 30.
    Waves waves;
    // The tone puts 236 * 512 = 120832 into bin 480, where the weight is 10 / (487.14 - 480) =
    // 1.4. The level is then about 169165, and sqrt(169165 / 10) = 130.06.
    for (int n = 0; n < 1024; ++n) {
        waves.block[n] = static_cast<int16_t>(
            std::lround(236 * std::cos(2 * std::numbers::pi * 480 * n / 1024)));
    }
    waves.draw(100, 20);
    // Curve 24 shows bin 480, and width 20 gives 11 segments per curve.
    const std::vector<Segment> drawn(waves.dc.segments.begin() + 24 * 11,
                                     waves.dc.segments.begin() + 25 * 11);
    const float amplitude = 130.06f;
    for (size_t k = 0; k < drawn.size(); ++k) {
        const Segment expected = curve(advance(0, 24), amplitude, 30, 100, 20, 0x808080)[k];
        // Rounding the samples to whole numbers shifts the amplitude slightly, so a point may land
        // one pixel away.
        EXPECT_NEAR(drawn[k].y1, expected.y1, 1) << k;
        EXPECT_NEAR(drawn[k].x1, expected.x1, 1) << k;
    }
}

// Curves too wide for the kept sines and cosines work their points out afresh; a point lies
// where it would on a narrower area, whichever way its sine and cosine were found.
TEST(FrequencyWaves, WideAreasDrawTheSamePointsAsNarrowOnes) {
    Waves narrow, wide;  // 4096 columns, the most that are kept; and 4501
    for (Waves* waves : {&narrow, &wide}) {
        for (int n = 0; n < 1024; ++n) {
            waves->block[n] = static_cast<int16_t>((n * 7919) % 20001 - 10000);
        }
    }
    for (int frame = 0; frame < 3; ++frame) {
        narrow.dc.segments.clear();
        wide.dc.segments.clear();
        narrow.draw(300, 8190);
        wide.draw(300, 9000);
        ASSERT_EQ(narrow.dc.segments.size(), 52u * 4096u);
        ASSERT_EQ(wide.dc.segments.size(), 52u * 4501u);
        for (size_t n = 0; n < 52; ++n) {
            const auto first = narrow.dc.segments.begin() + static_cast<ptrdiff_t>(n * 4096);
            // Only the first 4096 segments of each wide curve have a counterpart on the narrow
            // area.
            ASSERT_TRUE(std::equal(first, first + 4096,
                                   wide.dc.segments.begin() + static_cast<ptrdiff_t>(n * 4501)))
                << "frame " << frame << ", curve " << n;
        }
    }
}

TEST(FrequencyWaves, ShallowAreasEndTheFrameInTheFirstCurve) {
    Waves waves;
    waves.block[0] = 12178;
    waves.draw(1, 100);
    EXPECT_TRUE(waves.dc.segments.empty());
    // The curve got as far as placing its pen, but drew no line.
    EXPECT_EQ(waves.dc.moves.size(), 1u);
    EXPECT_EQ(waves.engine.waveColor(0), 0x808080) << "updated, not decayed";
    EXPECT_EQ(waves.dc.livePens, 0);
}

TEST(FrequencyWaves, AFirstFrameWithNoWidthDrawsNoPointsAndLeavesTheNextWhole) {
    Waves waves;
    waves.draw(200, -5);
    EXPECT_TRUE(waves.dc.segments.empty());
    // Every curve still places its pen, though no x from 0 up lies within a width of -5.
    EXPECT_EQ(waves.dc.moves.size(), 52u);
    waves.draw(200, 100);
    EXPECT_EQ(waves.dc.segments.size(), 52u * 51u);
}

// x counts in 16 bits: a curve reaching column 32766 draws it, and stepping past it ends the
// frame there; one column less and every curve is whole.
TEST(FrequencyWaves, ACurveThatReachesTheLastSixteenBitColumnDrawsItThenEndsTheFrame) {
    for (const float width : {32766.0f, 32767.0f}) {
        Waves waves;
        waves.draw(200, width);
        // x = 0, 2, ... 32766 makes 16384 points; the next x, 32768, exceeds the 16-bit maximum of
        // 32767.
        ASSERT_EQ(waves.dc.segments.size(), 16384u) << width;
        EXPECT_EQ(waves.dc.segments.back(), curve(0, 0, 0, 200, 32766, 0).back()) << width;
        EXPECT_EQ(waves.dc.moves.size(), 1u) << width;
        // The frame ends before the phase moves on, so not even the first curve counts towards it.
        EXPECT_EQ(waves.engine.wavePhase(), 0) << width;
        EXPECT_EQ(waves.dc.livePens, 0) << width;
    }
    Waves waves;
    waves.draw(200, 32765);
    // The last x is now 32764, giving 16383 points, and the step to 32766 still fits.
    EXPECT_EQ(waves.dc.segments.size(), 52u * 16383u);
    EXPECT_EQ(waves.engine.wavePhase(), advance(0, 52));
}

}  // namespace
}  // namespace zv
