#include "bars/peaks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bar_images.h"
#include "engine_frames.h"

namespace zv {
namespace {

constexpr uint32_t grey = 0xC8C8C8;

// 32 caps on the 8-pixel pitch from x0 + 4; a cap at height h covers the rows H - h - 1 and
// H - h (a fill handed over bottom above top).
Image capsImage(int32_t width, int32_t height, int32_t x0, const std::vector<int>& heights) {
    Image image(width, height, white);
    for (size_t n = 0; n < heights.size(); ++n) {
        const int32_t left = x0 + 4 + 8 * static_cast<int32_t>(n);
        image.fill(left, height - heights[n] - 1, left + 6, height - heights[n] + 1, grey);
    }
    return image;
}

TEST(Peaks, SilenceDrawsEveryCapOnTheBottomRowWithoutAbsoluteOffset) {
    const struct {
        float width;
        int32_t x0;
    } cases[] = {{255, 0}, {155, -50}, {256, 0}, {258, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EngineFrames<Peaks> frame(320, 20);
        frame.draw(20, c.width);
        expectImage(frame.surface, capsImage(320, 20, c.x0, std::vector<int>(32, 0)));
    }
}

// The cap heights after one impulse: sqrt(peak / 5) * 1.2, tall ones bent back by H / h.
std::vector<int> impulseCaps(double amplitude, float height) {
    std::vector<int> heights;
    for (int32_t b = 16; b <= 1008; b += 32) {
        const float peak = std::fabs(impulseLevel(amplitude, 10, 2.5, b));
        int16_t h = toInt16(std::sqrt(peak / 5.0) * 1.2);
        if (!(static_cast<float>(h) < height)) {
            h = toInt16(static_cast<float>(h - static_cast<float>(height / h)));
        }
        heights.push_back(h);
    }
    return heights;
}

TEST(Peaks, TallCapsBendBackInsteadOfWrapping) {
    const struct {
        double amplitude;
        float height;
        int cap;  // index of the cap to check
        int expected;
    } cases[] = {
        {11500, 50, 12, 59},   // bin 400: h = 60 becomes 60 - 50 / 60 = 59.17
        {32000, 100, 12, 99},  // bin 400: h = 100 becomes 99
        {4915, 100, 0, 6},     // bin 16: a peak of 125 gives h = sqrt(25) * 1.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude);
        const std::vector<int> heights = impulseCaps(c.amplitude, c.height);
        ASSERT_EQ(heights[c.cap], c.expected);
        const auto side = static_cast<int32_t>(c.height);
        EngineFrames<Peaks> frame(300, side);
        frame.block[0] = static_cast<int16_t>(c.amplitude);
        frame.draw(c.height, 255);
        expectImage(frame.surface, capsImage(300, side, 0, heights));
    }
}

TEST(Peaks, FailingFramesEndQuietly) {
    EngineFrames<Peaks> shortBlock(300, 20);
    shortBlock.block.resize(512);
    shortBlock.draw(20, 255);
    expectImage(shortBlock.surface, Image(300, 20, white));

    // Zero height with h = 0: the bend divides by zero at the first cap.
    EngineFrames<Peaks> flat(300, 20);
    flat.draw(0, 255);
    expectImage(flat.surface, Image(300, 20, white));
}

}  // namespace
}  // namespace zv
