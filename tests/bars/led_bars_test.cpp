/*
 * Draws single frames of the engine through EngineFrames and compares the surface with columns and
 * rows built by hand. A full-scale tone drives bar 0 to the top, so its place, width and height
 * can be read from the pixels. Later frames on the same object show that levels carry over from
 * one draw to the next.
 */
#include "bars/led_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bar_images.h"
#include "engine_frames.h"

namespace zv {
namespace {

constexpr uint32_t red = 0xFF0032;  // RGB(255, 0, 50)

// A full-scale tone on bin 5.5 fills band 0 (bins 4 to 7) and saturates its bar.
void loudLowTone(std::vector<int16_t>& block) {
    // Writes 1024 samples, so the block must already hold that many. The amplitude 32767 keeps
    // both peaks of the sine within int16_t.
    for (int n = 0; n < 1024; ++n) {
        block[n] = static_cast<int16_t>(
            std::lround(32767 * std::sin(2 * std::numbers::pi * 5.5 * n / 1024)));
    }
}

// The loop stops one row early, so the bottom row stays white: barColumn(100, 6) is red from row 6
// to row 98.
std::vector<uint32_t> barColumn(int32_t height, int32_t top) {
    std::vector<uint32_t> column(static_cast<size_t>(height), white);
    for (int32_t y = top; y < height - 1; ++y) {
        column[y] = red;
    }
    return column;
}

TEST(LEDBars, BarWidthFollowsTheAreaAndAFullBarSpansRowOneToTheLastButOne) {
    EngineFrames<LEDBars> frame(400, 100);
    loudLowTone(frame.block);
    frame.draw(100, 400);
    EXPECT_EQ(ledBarWidth(), 8);
    // Bar 0 covers x = 2 to 9, bar 1 starts at 11.
    for (int32_t x = 2; x <= 9; ++x) {
        ASSERT_EQ(frame.column(x), barColumn(100, 1)) << x;
    }
    EXPECT_EQ(frame.column(10), std::vector<uint32_t>(100, white));
    EXPECT_EQ(frame.column(1), std::vector<uint32_t>(100, white));
    const std::vector<uint32_t> bottom = frame.row(98);
    EXPECT_EQ(std::vector<uint32_t>(bottom.begin() + 362, bottom.end()),
              std::vector<uint32_t>(400 - 362, white))
        << "the row of bars ends at x = 361";
    EXPECT_EQ(frame.row(99), std::vector<uint32_t>(400, white));
    EXPECT_EQ(frame.row(0), std::vector<uint32_t>(400, white));
}

TEST(LEDBars, NarrowAreasDrawNothingWhileTheLevelsStillMove) {
    EngineFrames<LEDBars> frame(400, 100);
    loudLowTone(frame.block);
    frame.draw(100, 20);
    EXPECT_EQ(ledBarWidth(), 0);
    expectImage(frame.surface, Image(400, 100, white));

    // The next silent frame on a wide area shows bar 0 fallen by 0.07 from full.
    frame.block.assign(1024, 0);
    frame.draw(100, 400);
    // Silence alone leaves this column white, so a bar here proves that the narrow frame raised
    // the level.
    EXPECT_EQ(frame.column(2), barColumn(100, 6));
}

TEST(LEDBars, SilenceAndShortBlocksDrawNothing) {
    EngineFrames<LEDBars> silent(400, 100);
    silent.draw(100, 400);
    expectImage(silent.surface, Image(400, 100, white));

    EngineFrames<LEDBars> shortBlock(400, 100);
    loudLowTone(shortBlock.block);
    // The tone is loud, so the white image comes from the block's length and not from silence.
    shortBlock.block.resize(1001);
    shortBlock.draw(100, 400);
    expectImage(shortBlock.surface, Image(400, 100, white));

    EngineFrames<LEDBars> offset(400, 100);
    // The view starts at index 1, so there is no element 0; this error leaves drawVis.
    ArrayView<int16_t> data(offset.block.data(), 1, 1024);
    float height = 100, width = 400;
    EXPECT_THROW(offset.engine.drawVis(offset.surface, data, height, width), RuntimeError);
}

}  // namespace
}  // namespace zv
