// Long runs of frames of every engine against hashes taken from an earlier build: any
// change of a single pixel or of a frame's outcome, on any build, shows here.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "support/error_of.h"
#include "support/frame_hash.h"

namespace zv {
namespace {

// 200 frames at one size, each on a black area as a host hands it over, through the
// engine's drawVis as a host calls it.
uint64_t hashOfRun(const ClassInfo& info, int32_t width, int32_t height) {
    auto engine = info.create();
    const MethodInfo* drawVis = info.findMethod("drawVis");
    RasterSurface surface(width, height);
    FrameHash hash;
    for (int32_t frame = 0; frame < 200; ++frame) {
        std::vector<int16_t> block = frameSamples(frame, 1024);
        surface.clear(0);
        const Value args[] = {
            Value::ofSurface(&surface),
            Value::ofArray(ArrayView<int16_t>(block.data(), 0, static_cast<int32_t>(block.size()))),
            Value::ofFloat(static_cast<float>(height)), Value::ofFloat(static_cast<float>(width))};
        hash.add(errorOf([&] { drawVis->invoke(*engine, std::span<const Value>(args)); }));
        hash.add(surface);
    }
    return hash.value();
}

TEST(FrameHashes, EveryEngineDrawsTheSameBitsAsBefore) {
    const struct {
        const ClassInfo& info;
        uint64_t small;  // 320 x 240
        uint64_t large;  // 1280 x 720
    } cases[] = {
        {PlainBars::classInfo(), 0xf5f35b0848ff995e, 0xf4654ef564cbe1c1},
        {Peaks::classInfo(), 0x372193862f12a750, 0x5b8c35cbe85701a0},
        {Fire::classInfo(), 0x58b6341c95160632, 0x9def42371c2a5628},
        {Scope::classInfo(), 0xd79a920c6845bd26, 0xfb0594dbf70af136},
        {FrequencyWaves::classInfo(), 0x8cd4e517e594a029, 0x0f4cba11f96313d2},
        {Bars2::classInfo(), 0xad625a35368d488c, 0xd603b9224bf842de},
        {LEDBars::classInfo(), 0xa2f0ea2779fd4a1d, 0x1bbddb8876fed3d2},
    };
    for (const auto& c : cases) {
        const uint64_t small = hashOfRun(c.info, 320, 240);
        EXPECT_EQ(small, c.small) << c.info.name << " at 320 x 240: " << std::hex << small;
        const uint64_t large = hashOfRun(c.info, 1280, 720);
        EXPECT_EQ(large, c.large) << c.info.name << " at 1280 x 720: " << std::hex << large;
    }
}

}  // namespace
}  // namespace zv
