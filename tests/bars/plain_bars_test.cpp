#include "bars/plain_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bar_images.h"
#include "core/numeric.h"
#include "engine_frames.h"

namespace zv {
namespace {

constexpr uint32_t seaGreen = 0x008040;  // RGB(0, 128, 64) as a pixel

using Frame = EngineFrames<PlainBars>;

// Expected pixels for bars of the given heights: body rows [H-h, H), the cap on the row
// above the body and the body's top row (a fill handed over bottom above top).
Image barsImage(int32_t width, int32_t height, int32_t x0, const std::vector<int>& bars,
                const std::vector<int>& caps) {
    Image image(width, height, white);
    for (size_t n = 0; n < bars.size(); ++n) {
        const int32_t left = x0 + 8 + 8 * static_cast<int32_t>(n);
        image.fill(left, height - bars[n], left + 6, height, seaGreen);
        const int h = bars[n];
        const uint32_t cap = static_cast<uint32_t>(std::min(2 * h, 255)) << 8 |
                             static_cast<uint32_t>(std::min(8 * h, 255));
        image.fill(left, height - caps[n] - 1, left + 6, height - caps[n] + 1, cap);
    }
    return image;
}

TEST(PlainBars, SilenceOnAFreshObjectDrawsBlackCapsAtTheBottomForEveryOffset) {
    const struct {
        float width;
        int32_t x0;
    } cases[] = {{255, 0}, {155, 50}, {355, 50}, {256, 0}, {258, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const int32_t surfaceWidth = static_cast<int32_t>(c.width) + 60;
        Frame frame(surfaceWidth, 20);
        frame.draw(20, c.width);
        const std::vector<int> zeros(31, 0);
        expectImage(frame.surface, barsImage(surfaceWidth, 20, c.x0, zeros, zeros));
    }
}

// The impulse's spectrum is flat, so each bar's level is the weight of its bin.
std::vector<double> impulseLevels(double amplitude, float height) {
    std::vector<double> levels;
    for (int b = 32; b <= 992; b += 32) {
        const float weighted = static_cast<float>(double{height} / (1023 / 2.1 - b) * 0.25 *
                                                  static_cast<float>(amplitude));
        levels.push_back(std::fabs(weighted));
    }
    return levels;
}

int wrappedHeight(double level, float height) {
    const int32_t h = toInt32(std::sqrt(level / 5));
    return h % toInt32(height);
}

TEST(PlainBars, BarsJumpToTheLevelThenHalveWhileCapsSinkByATenth) {
    constexpr float height = 60;
    Frame frame(300, 60);
    frame.block[0] = 30000;
    const std::vector<double> start = impulseLevels(30000, height);
    std::vector<float> levels(start.begin(), start.end());
    std::vector<float> peaks = levels;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        frame.surface.clear(white);
        frame.draw(height, 255);
        std::vector<int> bars, caps;
        for (size_t i = 0; i < levels.size(); ++i) {
            bars.push_back(wrappedHeight(levels[i], height));
            caps.push_back(wrappedHeight(peaks[i], height));
        }
        expectImage(frame.surface, barsImage(300, 60, 0, bars, caps));
        frame.block[0] = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            // Beyond the pole the weighted level is negative: silence replaces it at once.
            const bool negative = 32 * (i + 1) > 487;
            levels[i] = negative ? 0 : levels[i] * 0.5f;
            peaks[i] = negative ? 0 : static_cast<float>(peaks[i] - peaks[i] * 0.1);
        }
    }
}

TEST(PlainBars, TallBarsWrapRoundTheHeight) {
    // Bin 480 of a 3779 impulse on a 20-pixel area: sqrt(level / 5) rounds to 23 = 20 + 3.
    constexpr float height = 20;
    Frame frame(255, 20);
    frame.block[0] = 3779;
    frame.draw(height, 255);
    std::vector<int> bars;
    for (double level : impulseLevels(3779, height)) {
        bars.push_back(wrappedHeight(level, height));
    }
    ASSERT_EQ(bars[14], 3);
    expectImage(frame.surface, barsImage(255, 20, 0, bars, bars));
}

TEST(PlainBars, FailingFramesEndQuietlyKeepingWhatWasDrawn) {
    Frame shortBlock(255, 20);
    shortBlock.block.resize(512);
    shortBlock.draw(20, 255);
    expectImage(shortBlock.surface, Image(255, 20, white));

    Frame zeroHeight(255, 20);
    zeroHeight.block[0] = 30000;
    zeroHeight.draw(0.4f, 255);
    expectImage(zeroHeight.surface, Image(255, 20, white));

    // A pure tone on bin 480 of a 5000-pixel area: its bar wraps to over 4095 pixels, too
    // tall for the cap's colour, so the frame ends after that bar's body.
    Frame tall(255, 5000);
    for (int n = 0; n < 1024; ++n) {
        tall.block[n] = static_cast<int16_t>(
            std::lround(32767 * std::cos(2 * std::numbers::pi * 480 * n / 1024)));
    }
    tall.draw(5000, 255);
    const uint32_t* pixels = tall.surface.pixels();
    const std::vector<uint32_t> bottomRow(pixels + 4999 * 255, pixels + 5000 * 255);
    EXPECT_EQ(std::vector<uint32_t>(bottomRow.begin() + 120, bottomRow.begin() + 126),
              std::vector<uint32_t>(6, seaGreen));
    EXPECT_EQ(std::vector<uint32_t>(bottomRow.begin() + 126, bottomRow.end()),
              std::vector<uint32_t>(129, white));
    std::vector<uint32_t> column;
    for (int y = 0; y < 5000; ++y) {
        column.push_back(pixels[y * 255 + 120]);
    }
    const auto body = std::find(column.begin(), column.end(), seaGreen);
    ASSERT_LT(body - column.begin(), 5000 - 4095);
    EXPECT_EQ(std::vector<uint32_t>(column.begin(), body),
              std::vector<uint32_t>(body - column.begin(), white))
        << "no cap above the bar";
    EXPECT_EQ(std::vector<uint32_t>(body, column.end()),
              std::vector<uint32_t>(column.end() - body, seaGreen));
}

}  // namespace
}  // namespace zv
