#include "bars/fire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bar_images.h"
#include "core/colour.h"
#include "engine_frames.h"

namespace zv {
namespace {

constexpr uint32_t dotPixel = 0x804000;  // RGB(128, 64, 0)

uint32_t flamePixel(int32_t y) {
    return swapRedBlue(rgb(std::min(8 * y, 255), toInt16(y / 2.0), toInt16(y / 4.0)));
}

TEST(Fire, FlameColoursRunFromDarkRedTowardsYellow) {
    EXPECT_EQ(flamePixel(1), 0x080000u);
    EXPECT_EQ(flamePixel(3), 0x180201u);
    EXPECT_EQ(flamePixel(32), 0xFF1008u);
    EXPECT_EQ(flamePixel(600), 0xFFFF96u);
}

// After one impulse: a dot at H - sqrt(peak) * 1.2 for bins 0 to 4 * dots - 4 (bins past
// 1008 are never tracked, so their dots sit on row H), then flames rising from the bottom
// edge for bins 32 to 4 * lastFlame.
Image impulseImage(int32_t width, int32_t height, int32_t x0, double amplitude, int dots,
                   int lastFlame) {
    Image image(width, height, white);
    for (int32_t i = 0; i < dots; ++i) {
        const float level = i <= 252 ? std::fabs(impulseLevel(amplitude, 2, 2.2, 4 * i)) : 0;
        const int16_t y = toInt16(height - std::sqrt(level) * 1.2);
        image.fill(x0 + i, y, x0 + i + 1, y + 1, dotPixel);
    }
    for (int32_t i = 8; i <= lastFlame; ++i) {
        const float level = std::fabs(impulseLevel(amplitude, 2, 2.2, 4 * i));
        const int32_t y = toInt16(std::sqrt(level));
        // The line's start on row H is painted, its end on row H - y is not.
        image.fill(x0 + i, height - y + 1, x0 + i + 1, height + 1, flamePixel(y));
    }
    return image;
}

TEST(Fire, OneLoudFrameDrawsDotsAndFlamesAtEveryOffset) {
    const struct {
        float width;
        int32_t x0;
    } cases[] = {{255, 0}, {55, 100}, {455, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EngineFrames<Fire> frame(400, 200);
        frame.block[0] = 10000;
        frame.draw(200, c.width);
        expectImage(frame.surface, impulseImage(400, 200, c.x0, 10000, 253, 252));
    }
}

TEST(Fire, SilenceShowsNothingAndLongBlocksEndBeforeTheFlames) {
    EngineFrames<Fire> silent(300, 50);
    silent.draw(50, 255);  // dots on row 50, just below the surface; flames of no length
    silent.draw(50, 255);  // dot levels at -500 are reset to the level 0
    expectImage(silent.surface, Image(300, 50, white));

    // 2048 samples: the dot pass runs past bin 1023 after 256 dots, before any flame.
    EngineFrames<Fire> longBlock(400, 200);
    longBlock.block.assign(2048, 0);
    longBlock.block[0] = 10000;
    longBlock.draw(200, 255);
    expectImage(longBlock.surface, impulseImage(400, 200, 0, 10000, 256, 7));
}

}  // namespace
}  // namespace zv
