#pragma once

// What the frames and transforms are measured against, in the same run: a memset of the
// surface a frame is drawn on, and FFTW's single-precision real transform of 1024 points.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/raster/raster_surface.h"

#include "support/allocation_counter.h"

namespace zv::bench {

// The frame sizes every class is measured at.
struct FrameSize {
    int32_t width;
    int32_t height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr FrameSize frameSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}};

// Seconds FFTW's planned (FFTW_MEASURE) float r2c transform of 1024 points takes, the
// conversion of 1024 16-bit samples to floats included; measured once.
double fftwSeconds();

// Runs `step` for the benchmark's iterations and reports its time as a multiple of
// `baseline` (counter "ratio"), with the heap allocations of one step ("allocs").
template <class Step>
void measureAgainst(benchmark::State& state, double baseline, Step step) {
    // Counted around each step alone: the benchmark's own loop allocates now and then.
    size_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const size_t before = allocationCount();
        step();
        allocations += allocationCount() - before;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = elapsed.count() / iterations / baseline;
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
}

// Runs `frame`, which draws on `surface`, for the benchmark's iterations and reports its time
// as a multiple of a memset of the surface's pixels (counter "ratio"), with the heap
// allocations of one frame ("allocs"). The memsets are timed in the same loop, a round of them
// after every round of frames and outside the benchmark's own time, so that the memory the
// surface lies in and any load on the machine meanwhile weigh alike on both.
template <class Frame>
void measureAgainstMemset(benchmark::State& state, RasterSurface& surface, Frame frame) {
    using Clock = std::chrono::steady_clock;
    constexpr int64_t round = 8;
    const size_t bytes = static_cast<size_t>(surface.width()) * surface.height() * 4;
    size_t allocations = 0;
    Clock::duration frames{};
    Clock::duration memsets{};
    int64_t memsetCount = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const size_t before = allocationCount();
        const auto start = Clock::now();
        frame();
        frames += Clock::now() - start;
        allocations += allocationCount() - before;
        if (++count % round == 0) {
            state.PauseTiming();
            uint32_t* const pixels = surface.pixels();
            const auto memsetStart = Clock::now();
            for (int64_t i = 0; i < round; ++i) {
                std::memset(pixels, 0, bytes);
                benchmark::DoNotOptimize(pixels);
                benchmark::ClobberMemory();
            }
            memsets += Clock::now() - memsetStart;
            memsetCount += round;
            state.ResumeTiming();
        }
    }
    // A run too short for a round gets one now.
    if (memsetCount == 0) {
        uint32_t* const pixels = surface.pixels();
        const auto memsetStart = Clock::now();
        std::memset(pixels, 0, bytes);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
        memsets += Clock::now() - memsetStart;
        memsetCount = 1;
    }
    const std::chrono::duration<double> frameSeconds = frames;
    const std::chrono::duration<double> memsetSeconds = memsets;
    state.counters["ratio"] = (frameSeconds.count() / static_cast<double>(count)) /
                              (memsetSeconds.count() / static_cast<double>(memsetCount));
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(count);
}

}  // namespace zv::bench
