// No frame leaves a pen or brush behind, also when a failure ends it.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

TEST(DrawingObjects, EveryEngineReleasesWhatItCreates) {
    const ClassInfo* engines[] = {&LEDBars::classInfo(),   &Fire::classInfo(),
                                  &Peaks::classInfo(),     &Scope::classInfo(),
                                  &PlainBars::classInfo(), &FrequencyWaves::classInfo(),
                                  &Bars2::classInfo()};
    std::vector<int16_t> loud(2048);
    for (size_t n = 0; n < loud.size(); ++n) {
        loud[n] = static_cast<int16_t>((n * 7919) % 65536 - 32768);
    }
    const struct {
        int32_t samples;
        float height;
        float width;
    } frames[] = {
        {1024, 120, 300},   // an ordinary frame
        {1024, 5000, 300},  // tall bars whose colours overflow
        {2048, 120, 300},   // a block longer than the transform
        {512, 120, 300},    // too short
        {1024, 0.4f, 300},  // no height
        {1024, 120, 4094},  // more columns than samples
    };
    const size_t before = RasterSurface::liveObjectCount();
    for (const ClassInfo* engine : engines) {
        SCOPED_TRACE(engine->name);
        auto object = engine->create();
        const MethodInfo* drawVis = engine->findMethod("drawVis");
        RasterSurface surface(320, 200);
        for (const auto& f : frames) {
            const Value args[] = {Value::ofSurface(&surface),
                                  Value::ofArray(ArrayView<int16_t>(loud.data(), 0, f.samples)),
                                  Value::ofFloat(f.height), Value::ofFloat(f.width)};
            try {
                drawVis->invoke(*object, std::span<const Value>(args));
            } catch (const RuntimeError&) {
                // Bars2 and LEDBars report their failures; the others end quietly.
            }
            ASSERT_EQ(RasterSurface::liveObjectCount(), before)
                << f.samples << " samples, " << f.height << " x " << f.width;
        }
    }
}

}  // namespace
}  // namespace zv
