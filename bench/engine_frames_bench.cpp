// One frame of every engine at every size, beside a memset of the same surface.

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
#include "baselines.h"
#include "bench_input.h"
#include "platform/raster/raster_surface.h"

namespace zv::bench {
namespace {

void engineFrame(benchmark::State& state, const ClassInfo& info, FrameSize size) {
    auto engine = info.create();
    const MethodInfo* drawVis = info.findMethod("drawVis");
    RasterSurface surface(size.width, size.height);
    std::vector<int16_t> block = noise(1024);
    const Value args[] = {Value::ofSurface(&surface),
                          Value::ofArray(ArrayView<int16_t>(block.data(), 0, 1024)),
                          Value::ofFloat(static_cast<float>(size.height)),
                          Value::ofFloat(static_cast<float>(size.width))};
    // Ordinary frames find the engine's working tables filled: FrequencyWaves fills the
    // sines and cosines of its columns on its first frame. Twelve frames are a whole cycle
    // of its phase, 573 curves.
    for (int frame = 0; frame < 12; ++frame) {
        drawVis->invoke(*engine, std::span<const Value>(args));
    }
    measureAgainstMemset(state, surface, [&] {
        drawVis->invoke(*engine, std::span<const Value>(args));
        benchmark::DoNotOptimize(surface.pixels());
    });
}

const bool registered = [] {
    for (const ClassInfo* info :
         {&PlainBars::classInfo(), &Peaks::classInfo(), &Fire::classInfo(), &Scope::classInfo(),
          &FrequencyWaves::classInfo(), &Bars2::classInfo(), &LEDBars::classInfo()}) {
        for (const FrameSize& size : frameSizes) {
            benchmark::RegisterBenchmark(
                ("Frame/" + std::string(info->name) + "/" + size.name()).c_str(),
                [info, size](benchmark::State& state) { engineFrame(state, *info, size); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace zv::bench
