// The transform, the Fourier class and one frame of every engine at full-HD size.

#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <vector>

#include "bars/bars2.h"
#include "bars/cls_fourier.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "platform/raster/raster_surface.h"

namespace {

// The fixed seed gives every benchmark and every run the same samples, so times can be compared.
// The bounds of 20000 either way fit in 16 bits, so the cast below loses nothing.
std::vector<int16_t> noise() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-20000, 20000);
    std::vector<int16_t> block(1024);
    for (auto& s : block) {
        s = static_cast<int16_t>(sample(random));
    }
    return block;
}

void FFTAudio(benchmark::State& state) {
    zv::PlainBars engine;
    std::vector<int16_t> block = noise();
    std::vector<float> spectrum(1024);
    zv::ArrayView<int16_t> in(block.data(), 0, 1024);
    zv::ArrayView<float> out(spectrum.data(), 0, 1024);
    for (auto _ : state) {
        engine.FFTAudio(in, out);
        benchmark::DoNotOptimize(spectrum.data());
    }
}
BENCHMARK(FFTAudio);

// 1024 windowed inputs and the 513 magnitudes LEDBars reads, one transform between them.
void clsFourier1024(benchmark::State& state) {
    zv::clsFourier fourier;
    fourier.setNumberOfSamples(1024);
    fourier.setWithTimeWindow(1);
    const std::vector<int16_t> block = noise();
    for (auto _ : state) {
        for (int32_t i = 0; i < 1024; ++i) {
            // Inputs are numbered from 1: block[0] goes to input 1 and block[1023] to input 1024.
            fourier.setRealIn(i + 1, block[i]);
        }
        double sum = 0;
        // 1024 real samples give 1024 / 2 + 1 = 513 distinct magnitudes, numbered from 1 like the
        // inputs. Summing them keeps every read in use, so none can be optimized away.
        for (int32_t k = 1; k <= 513; ++k) {
            sum += fourier.ComplexOut(k);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(clsFourier1024);

// Drives an engine through its class table instead of calling it directly, so the time of a frame
// includes the dispatch in invoke.
template <class Engine>
void frame1080p(benchmark::State& state) {
    const zv::ClassInfo& info = Engine::classInfo();
    auto engine = info.create();
    // Every engine registered below must offer a method under exactly this name, since the pointer
    // is used in the loop as it comes.
    const zv::MethodInfo* drawVis = info.findMethod("drawVis");
    zv::RasterSurface surface(1920, 1080);
    std::vector<int16_t> block = noise();
    // Height comes before width. The arguments are built once and point at surface and block,
    // which therefore have to outlive the loop.
    const zv::Value args[] = {zv::Value::ofSurface(&surface),
                              zv::Value::ofArray(zv::ArrayView<int16_t>(block.data(), 0, 1024)),
                              zv::Value::ofFloat(1080), zv::Value::ofFloat(1920)};
    // One engine and one surface serve all iterations, so state carries over from frame to frame.
    // No frame is drawn beforehand, so whatever an engine prepares on its first one is timed too.
    for (auto _ : state) {
        drawVis->invoke(*engine, std::span<const zv::Value>(args));
        benchmark::DoNotOptimize(surface.pixels());
    }
}
BENCHMARK(frame1080p<zv::PlainBars>)->Name("PlainBarsFrame1080p");
BENCHMARK(frame1080p<zv::Peaks>)->Name("PeaksFrame1080p");
BENCHMARK(frame1080p<zv::Fire>)->Name("FireFrame1080p");
BENCHMARK(frame1080p<zv::Scope>)->Name("ScopeFrame1080p");
BENCHMARK(frame1080p<zv::FrequencyWaves>)->Name("FrequencyWavesFrame1080p");
BENCHMARK(frame1080p<zv::Bars2>)->Name("Bars2Frame1080p");
BENCHMARK(frame1080p<zv::LEDBars>)->Name("LEDBarsFrame1080p");

}  // namespace
