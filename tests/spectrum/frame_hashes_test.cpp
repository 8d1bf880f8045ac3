// Long runs of analyser frames of every style and fill against hashes taken from an earlier
// build: any change of a single pixel or of a frame's outcome, on any build, shows here.

#include <gtest/gtest.h>

#include <cstdint>

#include "spectrum/spectrum_frame.h"
#include "spectrum_harness.h"
#include "support/frame_hash.h"

namespace zv {
namespace {

// The levels of frame `frame`: noise under an envelope that falls with the band, now and
// then a frame far above full scale or all silent, and every 29th with a negative level that
// "Line" fails on.
void frameLevels(int32_t frame, Levels& levels) {
    Lcg random(static_cast<uint32_t>(frame));
    const float loud = frame % 31 == 0 ? 40.0f : frame % 17 == 0 ? 0.0f : 1.0f;
    for (size_t i = 1; i < levels.values.size(); ++i) {
        const float shape = 1.0f / (1.0f + static_cast<float>(i) / 48.0f);
        levels.values[i] = loud * shape * static_cast<float>(random.below(1000)) / 900.0f;
    }
    if (frame % 29 == 28) {
        levels.values[static_cast<size_t>(frame % 300 + 1)] = -0.5f;
    }
}

// 200 frames of one style and fill on a 400 x 300 area; the anchoring, the placing and the
// peaks' motion change as the run goes on, as the dialog would change them between frames.
uint64_t hashOfRun(int16_t style, int16_t fill) {
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = style;
    settings.FillMode = fill;
    settings.ShowPeak = -1;
    settings.PeakGradient = static_cast<int16_t>(fill == FillFire ? -1 : 0);
    uint64_t value = 0;
    withAnalyser(settings, [&](Spectrum& object) {
        RasterSurface host(400, 300);
        Levels levels;
        FrameHash hash;
        for (int32_t frame = 0; frame < 200; ++frame) {
            SpectrumSettings& s = spectrumModule().settings;
            s.PosY = static_cast<int16_t>(frame / 67 % 3);
            s.PosX = static_cast<int16_t>((frame / 22 + style) % 3);
            s.PeakDraw = static_cast<int16_t>(frame / 40 % 3);
            s.BarNumber = static_cast<int16_t>(frame < 100 ? 32 : 64);
            frameLevels(frame, levels);
            host.clear(0);
            hash.add(errorOf([&] { drawFrame(object, host, levels, 300, 400); }));
            hash.add(host);
        }
        value = hash.value();
    });
    return value;
}

TEST(FrameHashes, EveryStyleAndFillDrawsTheSameBitsAsBefore) {
    const uint64_t expected[3][3] = {
        {0x62e17469f9c23fbb, 0x25e5c28e25f7b06e,
         0xbe4c6cf5868f5ed0},  // "Bars": normal, fire, column
        {0x2e1c4f575ddee286, 0x95e9503a643da0d3, 0x56d13f1023a48946},  // "Line"
        // LEDs copy the rows at their own place, whatever the fill.
        {0xf050cb37adae2acc, 0xf050cb37adae2acc, 0xf050cb37adae2acc},  // "Led"
    };
    for (int16_t style = 0; style < 3; ++style) {
        for (int16_t fill = 0; fill < 3; ++fill) {
            const uint64_t got = hashOfRun(style, fill);
            EXPECT_EQ(got, expected[style][fill])
                << "style " << style << ", fill " << fill << ": " << std::hex << got;
        }
    }
}

}  // namespace
}  // namespace zv
