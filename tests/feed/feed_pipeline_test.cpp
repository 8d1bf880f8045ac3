#include "feed/feed_pipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "feed/feeder.h"
#include "feed/spectrum_feeder.h"

namespace zv::feed {
namespace {

std::vector<int16_t> block(Feeder& feeder, const SampleHistory& history, int64_t end) {
    const zv_array& array = feeder.dataFor(history, end, 100);
    EXPECT_EQ(array.type, ZV_ELEMENT_INT16);
    EXPECT_EQ(array.lower_bound, 0);
    const auto* data = static_cast<const int16_t*>(array.data);
    return {data, data + array.count};
}

TEST(FeedPipeline, SixteenBitMonoAtTheFeedRatePassesThroughExactly) {
    FeedPipeline pipeline(44100, 1, {});
    const std::vector<int16_t> samples{1, -2, 32767, -32768, 5, 6, 7, 8, 9, 10};
    pipeline.push(samples.data(), samples.size());
    SampleBlockFeeder feeder(4);
    EXPECT_EQ(block(feeder, pipeline.history(), 4), (std::vector<int16_t>{1, -2, 32767, -32768}));
    // Before the start and past the newest sample the block hears silence.
    EXPECT_EQ(block(feeder, pipeline.history(), 2), (std::vector<int16_t>{0, 0, 1, -2}));
    EXPECT_EQ(block(feeder, pipeline.history(), 12), (std::vector<int16_t>{9, 10, 0, 0}));
}

TEST(FeedPipeline, MixesChannelsToMonoAndAppliesTheGain) {
    FeedPipeline pipeline(44100, 2, {.db = 20 * std::log10(2.0), .automatic = false});
    const std::vector<int16_t> stereo{100, 300, -1000, 0, 30000, 30000};
    pipeline.push(stereo.data(), 3);
    SampleBlockFeeder feeder(3);
    // Doubled and clipped to the 16-bit range.
    EXPECT_EQ(block(feeder, pipeline.history(), 3), (std::vector<int16_t>{400, -1000, 32767}));
}

// A song looks the same whatever its rate: a 1 kHz tone lands on the same spectrum bin.
TEST(FeedPipeline, ResamplesEveryRateToTheFeedRate) {
    for (int32_t rate : {8000, 22050, 44100, 48000, 96000}) {
        FeedPipeline pipeline(rate, 1, {});
        std::vector<float> tone(static_cast<size_t>(rate));
        for (size_t n = 0; n < tone.size(); ++n) {
            tone[n] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * n / rate));
        }
        pipeline.push(tone.data(), tone.size());
        pipeline.finish();
        EXPECT_NEAR(static_cast<double>(pipeline.history().end()), 44100, 2) << rate;

        SpectrumFeeder spectrum;
        const zv_array& array = spectrum.dataFor(pipeline.history(), 30000, 300);
        const auto* data = static_cast<const float*>(array.data);
        int32_t loudest = 0;
        for (int32_t k = 1; k < array.count; ++k) {
            loudest = data[k] * (40 + 10 * k) > data[loudest] * (40 + 10 * loudest) ? k : loudest;
        }
        // 1000 Hz is bin 46.4 of 2048 at 44.1 kHz.
        EXPECT_EQ(loudest, 46) << rate;
    }
}

// Hosts get their sound in pieces of every size; the feed must not depend on them.
TEST(FeedPipeline, GivesTheSameFeedHoweverTheInputIsCut) {
    std::vector<float> noise(48000);
    uint32_t state = 12345;
    for (float& s : noise) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(static_cast<int32_t>(state) / 4294967296.0);
    }
    const auto feedOf = [&](size_t piece) {
        FeedPipeline pipeline(48000, 1, {.db = 0, .automatic = true}, 65536);
        for (size_t at = 0; at < noise.size(); at += piece) {
            pipeline.push(noise.data() + at, std::min(piece, noise.size() - at));
        }
        pipeline.finish();
        std::vector<float> fed(static_cast<size_t>(pipeline.history().end()));
        pipeline.history().copyBlock(pipeline.history().end(), fed);
        return fed;
    };
    const std::vector<float> whole = feedOf(noise.size());
    EXPECT_EQ(feedOf(1), whole);
    EXPECT_EQ(feedOf(441), whole);
    EXPECT_EQ(feedOf(4096), whole);
}

// A host pushes a piece, then cuts the blocks that became due: the longest block ending where
// the last piece ended must still be there, however far a low rate stretches a piece.
TEST(FeedPipeline, KeepsTheLongestBlockBehindEveryPieceAtAnyRate) {
    for (int32_t rate : {8, 8000, 22050, 44100, 192000}) {
        FeedPipeline pipeline(rate, 1, {});
        const std::vector<float> tone(pipeline.piece(), 0.5f);
        std::vector<float> before(longestBlock), after(longestBlock);
        while (pipeline.history().end() < 100000) {
            const int64_t end = pipeline.history().end();
            pipeline.history().copyBlock(end, before);
            pipeline.push(tone.data(), tone.size());
            pipeline.history().copyBlock(end, after);
            ASSERT_EQ(after, before) << rate << " Hz, block ending at " << end;
        }
    }
}

TEST(GainStage, BringsQuietAndLoudMusicToAboutHalfOfFullScale) {
    for (double amplitude : {0.02, 0.9}) {
        GainStage gain(0, true);
        std::vector<float> tone(44100 * 10);
        for (size_t n = 0; n < tone.size(); ++n) {
            tone[n] =
                static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 220 * n / 44100));
        }
        gain.apply(tone);
        float peak = 0;
        for (size_t n = tone.size() - 44100; n < tone.size(); ++n) {
            peak = std::max(peak, std::fabs(tone[n]));
        }
        EXPECT_NEAR(peak, 0.5, 0.05) << amplitude;
    }
}

}  // namespace
}  // namespace zv::feed
