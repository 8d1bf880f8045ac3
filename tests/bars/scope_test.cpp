#include "bars/scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "recording_context.h"

namespace zv {
namespace {

TEST(Scope, SilenceTracesTheBottomRowAndDrawsEmptyLevelLines) {
    Scope engine;
    RecordingContext dc;
    std::vector<int16_t> block(1024, 0);
    ArrayView<int16_t> data(block.data(), 0, 1024);
    float height = 50, width = 300;  // narrower than the 1024 columns it draws
    engine.drawVis(dc, data, height, width);

    std::vector<Segment> expected;
    for (int32_t i = 0; i < 1024; ++i) {
        expected.push_back({i == 0 ? 0 : i - 1, 50, i, 50, 0x000080});
    }
    for (int32_t i = 0; i < 1024; ++i) {
        expected.push_back({i, 50, i, 50, 0x0080FF});
    }
    EXPECT_EQ(dc.segments, expected);
    EXPECT_EQ(dc.selectedPen, RecordingContext::startingPen);
    EXPECT_EQ(dc.livePens, 0);
}

TEST(Scope, LongBlocksEndTheFrameAfterTheTrace) {
    Scope engine;
    RecordingContext dc;
    std::vector<int16_t> block(2048, 100);
    ArrayView<int16_t> data(block.data(), 0, 2048);
    float height = 50, width = 300;
    engine.drawVis(dc, data, height, width);
    EXPECT_EQ(dc.segments.size(), 1024u);
    for (const Segment& s : dc.segments) {
        ASSERT_EQ(s.colour, 0x000080u);
    }
    EXPECT_EQ(dc.selectedPen, RecordingContext::startingPen);
    EXPECT_EQ(dc.livePens, 0);
}

TEST(Scope, ABlockBeyondTheSixteenBitRangeFailsAfterTheTraceStartsAtTheBottom) {
    // The trace's bound is formed after its pen and its move to the bottom left corner.
    Scope engine;
    RecordingContext dc;
    std::vector<int16_t> block(40000, 0);
    ArrayView<int16_t> data(block.data(), 0, 40000);
    float height = 50, width = 300;
    engine.drawVis(dc, data, height, width);
    EXPECT_EQ(dc.moves, std::vector<int32_t>{0});
    EXPECT_TRUE(dc.segments.empty());
    EXPECT_EQ(dc.livePens, 0);
}

TEST(Scope, ARowBeyondTheSixteenBitRangeEndsTheTraceAtItsBin) {
    // A cosine at bin k lifts bins k and 1024 - k far above the rest (bin 1 has weight 0);
    // from a bottom near the low end of the 16-bit range their peak rows fall below it, so
    // the trace stops at bin k wherever k lies in the rows' groups of four, and the level
    // lines are not drawn.
    for (int32_t k : {2, 3, 4, 5, 6, 7, 8, 11}) {
        Scope engine;
        RecordingContext dc;
        std::vector<int16_t> block(1024);
        for (size_t n = 0; n < block.size(); ++n) {
            block[n] = static_cast<int16_t>(
                std::lround(10000 * std::cos(2 * std::numbers::pi * k * n / 1024)));
        }
        ArrayView<int16_t> data(block.data(), 0, 1024);
        float height = -32700, width = 300;
        engine.drawVis(dc, data, height, width);
        EXPECT_EQ(dc.segments.size(), static_cast<size_t>(k)) << "bin " << k;
        for (const Segment& s : dc.segments) {
            ASSERT_EQ(s.colour, 0x000080u) << "bin " << k;
            ASSERT_GT(s.y1, -32768) << "bin " << k;
        }
        EXPECT_EQ(dc.livePens, 0);
    }
}

}  // namespace
}  // namespace zv
