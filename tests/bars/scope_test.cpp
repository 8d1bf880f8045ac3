#include "bars/scope.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zv
