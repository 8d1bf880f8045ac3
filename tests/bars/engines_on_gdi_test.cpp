// Every engine paints the same pixels through GDI as on the portable raster.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "platform/raster/raster_surface.h"
#include "platform/win32/dib_section_surface.h"

namespace zv {
namespace {

// A few frames of music-like sound: a bass tone, a chord and a decaying noise burst.
std::vector<int16_t> block(int frame) {
    std::vector<int16_t> samples(1024);
    // The seed depends on the frame number alone, so each run of the test hears the same noise;
    // the unsigned arithmetic below wraps modulo 2^32.
    uint32_t noise = 12345u + static_cast<uint32_t>(frame);
    for (int n = 0; n < 1024; ++n) {
        // Frames start 1470 samples apart, a thirtieth of a second, so 446 samples go unheard
        // between blocks. Counting t from frame 0 keeps the tones in phase across that gap.
        const double t = (frame * 1470 + n) / 44100.0;
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits of the state give a value in [-0.5, 0.5). Odd frames carry a fifth of
        // the burst, so the sound rises and falls from frame to frame.
        const double burst = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) *
                             std::exp(-n / 200.0) * (frame % 2 == 0 ? 1 : 0.2);
        const double v = 0.4 * std::sin(2 * std::numbers::pi * 55 * t) +
                         0.15 * std::sin(2 * std::numbers::pi * 440 * t) +
                         0.15 * std::sin(2 * std::numbers::pi * 554 * t) + burst;
        // The parts can add up to 0.4 + 0.15 + 0.15 + 0.5 = 1.2, and 1.2 * 32000 = 38400 would not
        // fit 16 bits, hence the clamp before scaling.
        samples[n] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
    }
    return samples;
}

TEST(EnginesOnGdi, PaintTheSamePixelsAsTheRaster) {
    const ClassInfo* engines[] = {&LEDBars::classInfo(),   &Fire::classInfo(),
                                  &Peaks::classInfo(),     &Scope::classInfo(),
                                  &PlainBars::classInfo(), &FrequencyWaves::classInfo(),
                                  &Bars2::classInfo()};
    const struct {
        int32_t width;
        int32_t height;
    } sizes[] = {{320, 200}, {257, 131}};
    for (const ClassInfo* engine : engines) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(engine->name) + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            // Each surface has its own engine object, because engines carry state such as levels
            // and phases between frames. A shared one would be a frame further on at its second
            // call.
            auto onGdi = engine->create();
            auto onRaster = engine->create();
            const MethodInfo* drawVis = engine->findMethod("drawVis");
            DibSectionSurface gdi(size.width, size.height);
            RasterSurface raster(size.width, size.height);
            // Neither surface is cleared between frames, so what earlier frames painted stays part
            // of the comparison.
            for (int frame = 0; frame < 6; ++frame) {
                std::vector<int16_t> samples = block(frame);
                const auto draw = [&](Plugin& object, DeviceContext& dc) {
                    const Value args[] = {
                        Value::ofSurface(&dc),
                        Value::ofArray(ArrayView<int16_t>(samples.data(), 0, 1024)),
                        Value::ofFloat(static_cast<float>(size.height)),
                        Value::ofFloat(static_cast<float>(size.width))};
                    drawVis->invoke(object, std::span<const Value>(args));
                };
                draw(*onGdi, gdi);
                draw(*onRaster, raster);
                const size_t count = static_cast<size_t>(size.width) * size.height;
                ASSERT_EQ(std::vector<uint32_t>(gdi.pixels(), gdi.pixels() + count),
                          std::vector<uint32_t>(raster.pixels(), raster.pixels() + count))
                    << "frame " << frame;
            }
            const size_t count = static_cast<size_t>(size.width) * size.height;
            // Two blank surfaces would also compare equal. Looking at the raster alone is enough,
            // since the loop has just shown both to be the same.
            EXPECT_TRUE(std::any_of(raster.pixels(), raster.pixels() + count, [](uint32_t p) {
                return p != 0;
            })) << "nothing drawn to compare";
        }
    }
}

}  // namespace
}  // namespace zv
