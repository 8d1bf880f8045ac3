// The raster's drawing operations at the sizes a frame uses, on a full-HD surface.

#include <benchmark/benchmark.h>

#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

constexpr int32_t frameWidth = 1920;
constexpr int32_t frameHeight = 1080;

// A bar of a spectrum frame: a tall thin fill, with its brush made and released.
void BM_FillRectBar(benchmark::State& state) {
    RasterSurface s(frameWidth, frameHeight);
    int32_t x = 0;
    for (auto _ : state) {
        const GdiObject brush = s.CreateSolidBrush(0x408000);
        s.FillRect({x, 200, x + 6, frameHeight}, brush);
        s.DeleteObject(brush);
        x = (x + 8) % frameWidth;
    }
    benchmark::DoNotOptimize(s.pixels());
}
BENCHMARK(BM_FillRectBar);

// The black clear of the whole area at the start of a frame.
void BM_ClearWithOperationZero(benchmark::State& state) {
    RasterSurface s(frameWidth, frameHeight);
    for (auto _ : state) {
        s.BitBlt(0, 0, 1000, 3000, nullptr, 0, 0, 0);
        benchmark::DoNotOptimize(s.pixels());
    }
}
BENCHMARK(BM_ClearWithOperationZero);

// Wave segments and flames: short slanted lines and tall vertical ones.
void BM_LineTo(benchmark::State& state) {
    RasterSurface s(frameWidth, frameHeight);
    const GdiObject pen = s.CreatePen(PS_SOLID, 1, 0x808080);
    const GdiObject previous = s.SelectObject(pen);
    const int32_t length = static_cast<int32_t>(state.range(0));
    int32_t x = 0;
    for (auto _ : state) {
        s.MoveToEx(x, 540);
        s.LineTo(x + 2, 540 + length);
        x = (x + 2) % frameWidth;
    }
    s.SelectObject(previous);
    s.DeleteObject(pen);
    benchmark::DoNotOptimize(s.pixels());
}
BENCHMARK(BM_LineTo)->Arg(3)->Arg(100)->Arg(500);

// A bar copied from its gradient strip.
void BM_BitBltBar(benchmark::State& state) {
    RasterSurface strip(frameWidth, frameHeight);
    RasterSurface s(frameWidth, frameHeight);
    int32_t x = 0;
    for (auto _ : state) {
        s.BitBlt(x, 300, 6, 780, &strip, 0, 300, SRCCOPY);
        x = (x + 8) % frameWidth;
    }
    benchmark::DoNotOptimize(s.pixels());
}
BENCHMARK(BM_BitBltBar);

// An LED: one strip row stretched onto two rows.
void BM_StretchBltLed(benchmark::State& state) {
    RasterSurface strip(frameWidth, frameHeight);
    RasterSurface s(frameWidth, frameHeight);
    int32_t y = 0;
    for (auto _ : state) {
        s.StretchBlt(100, y, 24, 2, &strip, 0, y, 24, 1, SRCCOPY);
        y = (y + 4) % frameHeight;
    }
    benchmark::DoNotOptimize(s.pixels());
}
BENCHMARK(BM_StretchBltLed);

// A whole-surface scaled copy, the heaviest stretch a caller could ask for.
void BM_StretchBltFull(benchmark::State& state) {
    RasterSurface source(960, 540);
    RasterSurface s(frameWidth, frameHeight);
    for (auto _ : state) {
        s.StretchBlt(0, 0, frameWidth, frameHeight, &source, 0, 0, 960, 540, SRCCOPY);
        benchmark::DoNotOptimize(s.pixels());
    }
}
BENCHMARK(BM_StretchBltFull);

}  // namespace
}  // namespace zv
