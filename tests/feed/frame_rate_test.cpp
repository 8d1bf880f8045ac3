/*
 * Checks how a frame rate is read from text and how frames and samples are matched at that rate.
 * The first test covers the parser; the second counts samples to the end of a frame's period and,
 * the other way, frames for a number of samples.
 */
#include "feed/frame_rate.h"

#include <gtest/gtest.h>

namespace zv::feed {
namespace {

TEST(FrameRate, ReadsWholeDecimalAndFractionalRates) {
    const struct {
        const char* text;
        int64_t numerator;
        int64_t denominator;
    } cases[] = {{"30", 30, 1},
                 {"29.97", 2997, 100},
                 {"30000/1001", 30000, 1001},
                 {"0.5", 5, 10},
                 {"60.000", 60000, 1000}};
    for (const auto& c : cases) {
        const auto rate = parseFrameRate(c.text);
        ASSERT_TRUE(rate) << c.text;
        EXPECT_EQ(rate->numerator, c.numerator) << c.text;
        EXPECT_EQ(rate->denominator, c.denominator) << c.text;
    }
    // Three decimals pass above, four do not, and nothing may follow the number, not even a space.
    for (const char* bad : {"", "0", "-30", "abc", "30/0", "1.", ".5x", "29.9701", "1/-2", "3e1",
                            "30 ", "9999999/1"}) {
        EXPECT_FALSE(parseFrameRate(bad)) << bad;
    }
}

TEST(FrameRate, EachFrameHearsTheSamplesUpToTheEndOfItsPeriod) {
    const FrameRate thirty{30, 1};
    EXPECT_EQ(blockEnd(0, thirty, 44100), 1470);
    EXPECT_EQ(blockEnd(29, thirty, 44100), 44100);
    // 30000/1001 fps: periods of 1471.47 samples, rounded down at their end.
    const FrameRate ntsc{30000, 1001};
    EXPECT_EQ(blockEnd(0, ntsc, 44100), 1471);
    EXPECT_EQ(blockEnd(1, ntsc, 44100), 2942);
    // 30000 periods of 1471.47 samples make exactly 44100 * 1001, so rounding each end down must
    // not add up over frames.
    EXPECT_EQ(blockEnd(29999, ntsc, 44100), 44100 * 1001);

    EXPECT_EQ(framesFor(0, thirty, 44100), 0);
    EXPECT_EQ(framesFor(1, thirty, 44100), 1);
    EXPECT_EQ(framesFor(1470, thirty, 44100), 1);
    // One sample beyond 1470 starts a second period, which counts as a whole frame.
    EXPECT_EQ(framesFor(1471, thirty, 44100), 2);
    EXPECT_EQ(framesFor(44100, thirty, 44100), 30);
}

}  // namespace
}  // namespace zv::feed
