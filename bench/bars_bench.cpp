// One transform and one PlainBars frame at full-HD size.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bars/plain_bars.h"
#include "platform/raster/raster_surface.h"

namespace {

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

void PlainBarsFrame1080p(benchmark::State& state) {
    zv::PlainBars engine;
    zv::RasterSurface surface(1920, 1080);
    std::vector<int16_t> block = noise();
    zv::ArrayView<int16_t> data(block.data(), 0, 1024);
    float height = 1080;
    float width = 1920;
    for (auto _ : state) {
        engine.drawVis(surface, data, height, width);
        benchmark::DoNotOptimize(surface.pixels());
    }
}
BENCHMARK(PlainBarsFrame1080p);

}  // namespace
