#pragma once

// What the frames and transforms are measured against, in the same run: a memset of a
// surface of the frame's size, and FFTW's single-precision real transform of 1024 points.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "support/allocation_counter.h"

namespace zv::bench {

// The frame sizes every class is measured at.
struct FrameSize {
    int32_t width;
    int32_t height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr FrameSize frameSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}};

// Seconds a memset of the pixels of a surface of this size takes, measured once per size.
double memsetSeconds(const FrameSize& size);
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

}  // namespace zv::bench
