/*
 * Draws frames through drawFrame and checks surface sizes, bar placing, heights, error numbers and
 * the smoothing of the bands. withAnalyser supplies the analyser, and a frame goes to a
 * CopyRecorder when the geometry of the copies matters or to a RasterSurface when the pixels do.
 * Band levels, surface sizes and BarWidth carry over from one frame to the next on the same
 * object, so several tests depend on the order of their frames. errorOf gives the number a frame
 * failed with, or nullopt when it ran through. drawFrame takes the height before the width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "copy_recorder.h"
#include "spectrum/spectrum_frame.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

constexpr uint32_t white = 0xFFFFFF;

// Every band at `level` pixels (with Zoom 1).
Levels bandsAt(double level) {
    // A band's height is its input times 40 + 10 x its index, so the division undoes that factor:
    // for 20 pixels band 1 gets 20 / 50 = 0.4. Entry 0 keeps its default.
    Levels levels;
    for (int32_t i = 1; i < 256; ++i) {
        levels.values[i] = static_cast<float>(level / (40.0 + 10.0 * i));
    }
    return levels;
}

// The copies a frame takes from the gradient strips, that is its bars or columns.
size_t stripCopies(const CopyRecorder& host) {
    // A copy is told by the address of the context it came from; picPeak is left out, so peaks do
    // not count as bars.
    const SpectrumStrips strips = SpectrumDialog::touch().strips();
    size_t n = 0;
    for (const Copy& c : host.copies) {
        n += c.source == &strips.picTop.deviceContext() ||
             c.source == &strips.picMiddle.deviceContext() ||
             c.source == &strips.picBottom.deviceContext();
    }
    return n;
}

TEST(SpectrumFrame, ResizesTheSurfacesToTheHostAndDerivesTheBarWidthOnAWidthChange) {
    withAnalyser(plainSettings(), [](Spectrum& object) {
        spectrum::frmConfig& dialog = SpectrumDialog::touch();
        CopyRecorder host;
        Levels levels;
        drawFrame(object, host, levels, 100, 320);
        const SpectrumStrips strips = dialog.strips();
        for (PictureSurface* p : {&dialog.picSpectrum(), &strips.picTop, &strips.picMiddle,
                                  &strips.picBottom, &strips.picPeak}) {
            EXPECT_EQ(p->scaleWidth(), 320) << p->name();
            EXPECT_EQ(p->scaleHeight(), 100) << p->name();
        }
        // With 32 bars spaced by 1 the width is (320 - 32) / 32 = 9.
        EXPECT_EQ(spectrumModule().BarWidth, 9);

        // Same size: nothing is resized, the width stays as the dialog left it.
        spectrumModule().BarWidth = 5;
        drawFrame(object, host, levels, 100, 320);
        EXPECT_EQ(spectrumModule().BarWidth, 5);

        // -1 / 32 truncates toward zero.
        drawFrame(object, host, levels, 100, 31);
        EXPECT_EQ(spectrumModule().BarWidth, 0);

        spectrumModule().settings.BarNumber = 0;
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 100, 64); }), 11);
        EXPECT_EQ(spectrumModule().BarWidth, 0);
        EXPECT_EQ(strips.picTop.scaleWidth(), 64);
    });
}

struct CountCase {
    int16_t barNumber;
    int16_t posX;
    size_t copies;
};

class SpectrumBarCount : public testing::TestWithParam<CountCase> {};

// floor(K / BarNumber) + 1 bands on: so never BarNumber bars, and "Middle" draws each twice.
TEST_P(SpectrumBarCount, FollowsTheBandStep) {
    const CountCase& c = GetParam();
    SpectrumSettings settings = plainSettings();
    settings.BarNumber = c.barNumber;
    settings.PosX = c.posX;
    withAnalyser(settings, [&](Spectrum& object) {
        CopyRecorder host;
        Levels levels = bandsAt(20);
        drawFrame(object, host, levels, 100, 320);
        EXPECT_EQ(stripCopies(host), c.copies);
    });
}

// The counts fit K = 256, or 128 for each side of "Middle", with eight bands to a bar, so that the
// last possible start is band 248. 32 bars give a step of 9 and starts at 0, 9 and so on up to
// 243, which is 28; in the middle the step is 5, giving 50 a side. A count of 300 steps by 1 and
// yields 249. PosX 3 matches no placement and draws no bar.
INSTANTIATE_TEST_SUITE_P(Cases, SpectrumBarCount,
                         testing::Values(CountCase{32, PlaceLeft, 28},
                                         CountCase{32, PlaceRight, 28},
                                         CountCase{32, PlaceMiddle, 2 * 50},
                                         CountCase{254, PlaceLeft, 125},
                                         CountCase{300, PlaceLeft, 249}, CountCase{1, PlaceLeft, 1},
                                         CountCase{32, 3, 0}));

TEST(SpectrumFrame, BarsArePlacedFromTheLeftTheRightOrTheCentreOutwards) {
    struct Case {
        int16_t posX;
        std::vector<int32_t> lefts;  // of the first two bars
    };
    // Neighbours are 10 apart, BarWidth 9 plus a spacing of 1. In the middle the bars come in
    // pairs, left then right, and both sides move outwards: 159 to 149, 161 to 171.
    for (const Case& c : {Case{PlaceLeft, {1, 11}}, Case{PlaceRight, {319, 309}},
                          Case{PlaceMiddle, {159, 161, 149, 171}}}) {
        SpectrumSettings settings = plainSettings();
        settings.PosX = c.posX;
        withAnalyser(settings, [&](Spectrum& object) {
            CopyRecorder host;
            Levels levels = bandsAt(20);
            drawFrame(object, host, levels, 100, 320);
            std::vector<int32_t> lefts;
            // Reads copy k as bar k, so the bars have to reach the host before anything else is
            // copied there; the checked at() throws when there are too few.
            for (size_t k = 0; k < c.lefts.size(); ++k) {
                lefts.push_back(host.copies.at(k).x);
            }
            EXPECT_EQ(lefts, c.lefts) << c.posX;
        });
    }
}

TEST(SpectrumFrame, LineDrawsOneColumnPerPixelUpTo1024) {
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = StyleLine;
    withAnalyser(settings, [](Spectrum& object) {
        CopyRecorder host;
        Levels levels;
        // The index runs from 1 through width + 1: 101.5 ends at 101, whose column stands at x =
        // 102.
        drawFrame(object, host, levels, 100, 100.5f);
        EXPECT_EQ(host.copies.size(), 101u);
        EXPECT_EQ(host.copies.back().x, 102);

        host.copies.clear();
        drawFrame(object, host, levels, 100, 1500);
        EXPECT_EQ(host.copies.size(), 1024u);

        // Index 1024 is read too: without it the frame fails after 1023 columns.
        levels.values.resize(1024);
        host.copies.clear();
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 100, 1500); }), 9);
        EXPECT_EQ(host.copies.size(), 1023u);

        // The table is long enough again, so the failure comes from the negative level alone,
        // which has no square root.
        levels.values.assign(1025, 0.0f);
        levels.values[5] = -1;
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 100, 1500); }), 5);
    });
}

TEST(SpectrumFrame, ColumnHeightsAreTheRootOfTheLevelTimesHeightAndZoom) {
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = StyleLine;
    settings.Zoom = 2;
    withAnalyser(settings, [](Spectrum& object) {
        CopyRecorder host;
        Levels levels;
        levels.values[1] = 0.0625f;  // 100 x 0.25 x 2
        levels.values[2] = 0.36f;    // 100 x 0.6 x 2, limited to the height
        levels.values[3] = 0.01f;    // 100 x 0.1 x 2
        drawFrame(object, host, levels, 100, 3);
        std::vector<int32_t> heights;
        for (const Copy& c : host.copies) {
            heights.push_back(c.height);
        }
        // Width 3 draws four columns, so the last height comes from level 4, which is 0; it is
        // copied all the same, with no height.
        EXPECT_EQ(heights, (std::vector<int32_t>{50, 100, 20, 0}));
    });
}

TEST(SpectrumFrame, BarLevelsAreTheZoomedMeanOfEightBandsAtMostTheHeight) {
    SpectrumSettings settings = plainSettings();
    settings.Zoom = 3;
    settings.PosY = AnchorTop;
    withAnalyser(settings, [](Spectrum& object) {
        // The mean is 100 and Zoom 3 makes it 300, which a height of 400 leaves alone and one of
        // 250 cuts. The first bar would give 700 / 8 x 3 = 262.5 instead, which is why the bar at
        // x = 11 is read.
        Levels levels = bandsAt(100);
        for (const auto& [height, level] : {std::pair{400.0f, 300}, std::pair{250.0f, 250}}) {
            CopyRecorder host;
            drawFrame(object, host, levels, height, 320);
            // The second bar; the first averages in band 0, which is always 0.
            ASSERT_EQ(host.at(11).size(), 1u);
            EXPECT_EQ(host.at(11)[0].height, level);
        }
    });
}

// The level meets the height as the numbers they are: 16777217 is above a height of
// 16777216, though as a float it would be the same.
TEST(SpectrumFrame, ABarLevelAboveTheHeightIsLimitedEvenWhereFloatsRunOutOfSteps) {
    // Four bands of 16777216 and four of 16777218 have the mean 16777217, an integer that a float
    // cannot hold. A height of 16777218 lets it through unchanged.
    SpectrumBands bands;
    std::fill(bands.BandLevel.begin() + 8, bands.BandLevel.begin() + 12, 16777216.0f);
    std::fill(bands.BandLevel.begin() + 12, bands.BandLevel.begin() + 16, 16777218.0f);
    EXPECT_EQ(bands.barLevel(8, 1, 16777216.0f), 16777216);
    EXPECT_EQ(bands.barLevel(8, 1, 16777218.0f), 16777217);
}

TEST(SpectrumFrame, BandsTakeARiseAtOnceAndSinkByOnePerFrame) {
    withAnalyser(plainSettings(), [](Spectrum& object) {
        CopyRecorder host;
        Levels levels;
        std::vector<float> band1;
        const auto frames = [&](float input, int n) {
            levels.values[1] = input;
            for (int k = 0; k < n; ++k) {
                drawFrame(object, host, levels, 100, 320);
                band1.push_back(object.bands().BandLevel[1]);
            }
        };
        // A band takes the new height only when that is above its level and otherwise drops by 1,
        // even when both are equal. Input 2 therefore gives 100, 99, 100, 99 rather than a steady
        // 100.
        frames(2, 4);  // 2 x 50
        frames(0, 101);
        frames(0.5f, 1);
        std::vector<float> expected{100, 99, 100, 99};
        // From 99 the 101 silent frames run from 98 down to -1, which is 100 values, and then one
        // more goes back up to 0.
        for (int k = 98; k >= -1; --k) {
            expected.push_back(static_cast<float>(k));
        }
        expected.push_back(0);  // then it swings between 0 and -1
        expected.push_back(25);
        EXPECT_EQ(band1, expected);
        EXPECT_EQ(object.bands().BandLevel[0], 0);
        EXPECT_EQ(object.bands().BandInput[1], 0.5f);
    });
}

TEST(SpectrumFrame, AnUnknownStyleLeavesTheClearAndStillSmoothsTheBands) {
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = 3;
    withAnalyser(settings, [](Spectrum& object) {
        // The host starts white, so only a real clear can make it equal a new surface.
        RasterSurface host(40, 30);
        host.clear(white);
        Levels levels = bandsAt(20);
        drawFrame(object, host, levels, 30, 40);
        EXPECT_EQ(rowsOf(host), rowsOf(RasterSurface(40, 30)));
        EXPECT_NEAR(object.bands().BandLevel[100], 20, 1e-4);
    });
}

TEST(SpectrumFrame, TooFewLevelsFailEveryFrameAfterTheClear) {
    withAnalyser(plainSettings(), [](Spectrum& object) {
        RasterSurface host(40, 30);
        host.clear(white);
        Levels levels;
        levels.values.resize(255);  // indices 0 to 254
        // The same 255 values fail with indices from 0 and pass with indices from 1, since a frame
        // reads index 255 as well.
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 30, 40); }), 9);
        EXPECT_EQ(rowsOf(host), rowsOf(RasterSurface(40, 30)));

        // Indices 1 to 255 are all it needs.
        levels.lowerBound = 1;
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 30, 40); }), std::nullopt);
    });
}

// The clear covers 1000 x 3000 pixels and, beyond that, the host's whole area.
TEST(SpectrumFrame, TheClearCoversAWideHostAreaWhole) {
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = 3;
    withAnalyser(settings, [](Spectrum& object) {
        Levels levels;
        RasterSurface wide(1500, 40);
        wide.clear(white);
        drawFrame(object, wide, levels, 40, 1500);
        EXPECT_EQ(rowsOf(wide), rowsOf(RasterSurface(1500, 40)));

        // A smaller area leaves the rest of a larger surface alone, as it always has.
        RasterSurface larger(1200, 10);
        larger.clear(white);
        // The area is only 50 wide, yet the clear reaches column 999; columns 1000 to 1199 stay
        // white.
        drawFrame(object, larger, levels, 10, 50);
        std::vector<uint32_t> row(1200, white);
        std::fill(row.begin(), row.begin() + 1000, 0u);
        EXPECT_EQ(rowsOf(larger), std::vector<std::vector<uint32_t>>(10, row));
    });
}

// At rest the bands swing between 0 and -1; a negative level is drawn as 0, so frames of
// silence are all alike.
TEST(SpectrumFrame, SilenceIsSteady) {
    for (const int16_t style : {StyleBars, StyleLed}) {
        for (const int16_t posY : {AnchorTop, AnchorMiddle, AnchorBottom}) {
            SpectrumSettings settings = plainSettings();
            settings.DrawStyle = style;
            settings.PosY = posY;
            withAnalyser(settings, [&](Spectrum& object) {
                Levels levels;
                RasterSurface host(64, 48);
                std::vector<std::vector<std::vector<uint32_t>>> frames;
                for (int k = 0; k < 4; ++k) {
                    drawFrame(object, host, levels, 48, 64);
                    frames.push_back(rowsOf(host));
                }
                // Comparing three frames in a row covers both phases of the swing; the first frame
                // is left out.
                EXPECT_EQ(frames[2], frames[3]) << style << " " << posY;
                EXPECT_EQ(frames[1], frames[2]) << style << " " << posY;
            });
        }
    }
}

struct BarNumberCase {
    int16_t barNumber;
    int16_t posX;
    int32_t error;
};

class SpectrumBarNumberBelowOne : public testing::TestWithParam<BarNumberCase> {};

// 0 divides by zero after the first bar; a negative count would hold the band index still
// or send it backwards, so the frame ends there as for a band outside the table.
TEST_P(SpectrumBarNumberBelowOne, EndsTheFrameAfterTheFirstBar) {
    const BarNumberCase& c = GetParam();
    SpectrumSettings settings = plainSettings();
    settings.BarNumber = c.barNumber;
    settings.PosX = c.posX;
    withAnalyser(settings, [&](Spectrum& object) {
        CopyRecorder host;
        Levels levels = bandsAt(20);
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 100, 320); }), c.error);
        // The step is worked out after the bar, and "Middle" has drawn both bars of its pair by
        // then.
        EXPECT_EQ(stripCopies(host), c.posX == PlaceMiddle ? 2u : 1u);
    });
}

// With the step floor(K / BarNumber) + 1 and K = 256, -1 steps by -255 and -256 by 0. -300 gives 0
// as well, because floor takes -0.85 to -1. In the middle K is 128, so there -128 already holds
// the index still.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumBarNumberBelowOne,
    testing::Values(BarNumberCase{0, PlaceLeft, 11}, BarNumberCase{-1, PlaceLeft, 9},
                    BarNumberCase{-256, PlaceLeft, 9}, BarNumberCase{-128, PlaceMiddle, 9},
                    BarNumberCase{-300, PlaceRight, 9}, BarNumberCase{-32768, PlaceMiddle, 9}));

TEST(SpectrumFrame, AnAreaTheSurfacesCannotTakeFailsTheFrameBeforeItPaints) {
    withAnalyser(plainSettings(), [](Spectrum& object) {
        Levels levels = bandsAt(20);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infinity = std::numeric_limits<float>::infinity();
        struct Case {
            float height, width;
            int32_t error;
        };
        // NaN, the infinities and 1e10 do not fit a 32-bit integer and give 6; 1e8 and 1e9 do fit
        // but give 7; the negative height gives 380.
        for (const Case& c : {Case{nan, 320, 6}, Case{100, infinity, 6}, Case{1e10f, 320, 6},
                              Case{100, -infinity, 6}, Case{1e8f, 320, 7}, Case{100, 1e9f, 7},
                              Case{-5, 320, 380}}) {
            CopyRecorder host;
            EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, c.height, c.width); }), c.error)
                << c.height << " x " << c.width;
            EXPECT_TRUE(host.copies.empty());
        }
        // The same object has been through all these failures, so 28 bars here show that they do
        // not spoil the next frame.
        CopyRecorder host;
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 100, 320); }), std::nullopt);
        EXPECT_EQ(stripCopies(host), 28u);
    });
}

// Each surface goes straight to the new size: the new height with the old width would be
// refused after a frame 100000 pixels wide.
TEST(SpectrumFrame, AnExtremeAreaLeavesTheNextOrdinaryFramesAlone) {
    withAnalyser(plainSettings(), [](Spectrum& object) {
        Levels levels = bandsAt(20);
        CopyRecorder host;
        // Going from here to 1000 x 300 by height first would pass through 1000 x 100000, that is
        // 100 million pixels.
        ASSERT_EQ(errorOf([&] { drawFrame(object, host, levels, 3, 100000); }), std::nullopt);
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 1000, 300); }), std::nullopt);
        spectrum::frmConfig& dialog = SpectrumDialog::touch();
        const SpectrumStrips strips = dialog.strips();
        int resizes = 0;
        for (PictureSurface* p : {&dialog.picSpectrum(), &strips.picTop, &strips.picMiddle,
                                  &strips.picBottom, &strips.picPeak}) {
            EXPECT_EQ(p->scaleWidth(), 300) << p->name();
            EXPECT_EQ(p->scaleHeight(), 1000) << p->name();
            // picTop keeps its own handler, which resizes the others.
            if (p != &strips.picTop) {
                p->onResize([&] { ++resizes; });
            }
        }
        // The counting handlers are in place only now, so the wide frame is drawn again and the
        // count starts from 0 after it.
        ASSERT_EQ(errorOf([&] { drawFrame(object, host, levels, 3, 100000); }), std::nullopt);
        resizes = 0;
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 360, 640); }), std::nullopt);
        // One resize for each of the four counted surfaces; changing width and height separately
        // would give 8.
        EXPECT_EQ(resizes, 4);
    });
}

}  // namespace
}  // namespace zv
