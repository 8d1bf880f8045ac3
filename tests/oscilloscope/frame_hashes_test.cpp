// Long runs of oscilloscope frames of every style, with and without the second trace, for
// every block size, against hashes taken from an earlier build: any change of a single pixel
// or of a frame's outcome, on any build, shows here.

#include <gtest/gtest.h>

#include <cstdint>

#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"
#include "support/frame_hash.h"

namespace zv {
namespace {

// 200 frames on a 320 x 240 area, each on a black area as a host hands it over.
uint64_t hashOfRun(int16_t style, bool doubled, int16_t data) {
    uint64_t value = 0;
    onOwnThread([&] {
        Oscillscope scope;
        oscilloscopeThreadState().settings = {.Color1 = 0x00FF00,
                                              .Color2 = 0x00FFFF,
                                              .Color3 = 0x0000FF,
                                              .Double = static_cast<int16_t>(doubled ? -1 : 0),
                                              .Style = style,
                                              .Data = data};
        RasterSurface host(320, 240);
        FrameHash hash;
        for (int32_t frame = 0; frame < 200; ++frame) {
            std::vector<int16_t> block = frameSamples(frame, 4001);
            ArrayView<int16_t> samples(block.data(), 0, static_cast<int32_t>(block.size()));
            float height = 240;
            float width = 320;
            host.clear(0);
            hash.add(errorOf([&] { scope.drawVis(host, samples, height, width); }));
            hash.add(host);
        }
        value = hash.value();
    });
    return value;
}

class OscilloscopeFrameHashes : public OscilloscopeTest {};

TEST_F(OscilloscopeFrameHashes, EveryStyleDrawsTheSameBitsAsBefore) {
    // [style "Dot", "Line", "Solid"][single, doubled][Data 0 to 3]
    const uint64_t expected[3][2][4] = {
        {{0x94ef0a6480a5e29a, 0xf899998a7a5345fb, 0x8c2f729f63539792, 0x36a0dd5225924333},
         {0x550404833497ca55, 0x7c5d097612da3087, 0x5ff0cdc5afadc06a, 0xd141a9162b1b83d0}},
        {{0x3cbac86946f32676, 0x37bcf2623537cdff, 0xfeb77ed8d680b17a, 0xcef70c06c13884de},
         {0x8529eb84de2c44dc, 0xb469a6b6fa3180c5, 0x25389fb302a2ed10, 0xe173acee89ea66f5}},
        {{0x319f9e8855eabb1e, 0x575c08f9edc5e569, 0xbd173e116bacd37c, 0x8613d4cf033c4f18},
         {0x9b9b02d70042aca0, 0xa13845e3ffedd796, 0x60af9b58a6648edd, 0x8d012976d6547423}},
    };
    for (int16_t style = 0; style < 3; ++style) {
        for (int doubled = 0; doubled < 2; ++doubled) {
            for (int16_t data = 0; data < 4; ++data) {
                const uint64_t got = hashOfRun(style, doubled != 0, data);
                EXPECT_EQ(got, expected[style][doubled][data])
                    << "style " << style << ", doubled " << doubled << ", Data " << data << ": "
                    << std::hex << got;
            }
        }
    }
}

}  // namespace
}  // namespace zv
