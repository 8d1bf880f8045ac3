#include "bars/bars2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bar_images.h"
#include "engine_frames.h"

namespace zv {
namespace {

constexpr uint32_t stackPixel = 0x7BA9DC;       // RGB(123, 169, 220)
constexpr uint32_t reflectionPixel = 0x1B2548;  // RGB(27, 37, 72)
constexpr uint32_t upperMarkPixel = 0xF0F0FF;   // RGB(240, 240, 255)
constexpr uint32_t lowerMarkPixel = 0x505A64;   // RGB(80, 90, 100)

// Columns 0 to last with only segment 0 showing, in the reflection's colour.
Image silentColumns(int32_t width, int32_t height, int32_t last, std::vector<int32_t> rows) {
    Image image(width, height, white);
    for (int32_t i = 0; i <= last; ++i) {
        for (int32_t row : rows) {
            image.fill(4 * i, row, 4 * i + 3, row + 1, reflectionPixel);
        }
    }
    return image;
}

TEST(Bars2, SilenceShowsSegmentZeroOfEveryColumn) {
    const struct {
        float width;
        int32_t last;
    } cases[] = {{400, 100}, {402, 100}, {406, 102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EngineFrames<Bars2> frame(420, 40);
        frame.draw(40, c.width);
        expectImage(frame.surface, silentColumns(420, 40, c.last, {19, 20}));
    }
    // An odd height puts the middle on .5: both rows of segment 0 round to row 50.
    EngineFrames<Bars2> odd(60, 101);
    odd.draw(101, 40);
    expectImage(odd.surface, silentColumns(60, 101, 10, {50}));

    // Negative samples never raise the envelope.
    EngineFrames<Bars2> negative(60, 40);
    negative.block.assign(1024, -20000);
    negative.draw(40, 40);
    expectImage(negative.surface, silentColumns(60, 40, 10, {19, 20}));
}

TEST(Bars2, ALoudSampleStacksElevenSegmentsEachWay) {
    // Level 3600: v = 60, m = 10; peak 4320, marks 32.9 rows from the middle.
    EngineFrames<Bars2> frame(60, 200);
    frame.block[0] = 3600;
    frame.draw(200, 40);
    Image expected = silentColumns(60, 200, 10, {99, 100});
    expected.fill(0, 67, 3, 68, upperMarkPixel);
    expected.fill(0, 133, 3, 134, lowerMarkPixel);
    for (int32_t j = 0; j <= 10; ++j) {
        expected.fill(0, 99 - 3 * j, 3, 101 - 3 * j, stackPixel);
    }
    for (int32_t j = 0; j <= 10; ++j) {
        expected.fill(0, 99 + 3 * j, 3, 101 + 3 * j, reflectionPixel);
    }
    expectImage(frame.surface, expected);
}

TEST(Bars2, AnOddHeightRoundsEachDashOfASegmentOnItsOwn) {
    // The middle at 100.5: a segment's dashes at y and y - 1 round half to even, to one row
    // or to two rows with the one between them left as it was.
    EngineFrames<Bars2> frame(60, 201);
    frame.block[0] = 3600;
    frame.draw(201, 40);
    Image expected = silentColumns(60, 201, 10, {100});
    expected.fill(0, 68, 3, 69, upperMarkPixel);
    expected.fill(0, 133, 3, 134, lowerMarkPixel);
    const auto dashes = [&](int32_t direction, uint32_t pixel) {
        for (int32_t j = 0; j <= 10; ++j) {
            for (int32_t r = 0; r <= 1; ++r) {
                const auto row =
                    static_cast<int32_t>(std::nearbyint(100.5 + direction * 3 * j - r));
                expected.fill(0, row, 3, row + 1, pixel);
            }
        }
    };
    dashes(-1, stackPixel);
    dashes(1, reflectionPixel);
    expectImage(frame.surface, expected);
}

TEST(Bars2, FailuresReachTheHost) {
    EngineFrames<Bars2> shortBlock(60, 40);
    shortBlock.block.resize(512);
    EXPECT_THROW(shortBlock.draw(40, 40), RuntimeError);
    expectImage(shortBlock.surface, Image(60, 40, white));

    // A width of 4094 makes the last column 1024: the marks run out of samples there.
    EngineFrames<Bars2> wide(4100, 40);
    try {
        wide.draw(40, 4094);
        FAIL() << "expected a failure";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    Image marksOnly(4100, 40, white);
    for (int32_t i = 0; i < 1024; ++i) {
        marksOnly.fill(4 * i, 20, 4 * i + 3, 21, lowerMarkPixel);
    }
    expectImage(wide.surface, marksOnly);
}

}  // namespace
}  // namespace zv
