/*
 * Times a 1024-point FFTW transform as the yardstick for other transforms. The timing helper first
 * finds how many repeats fill a measurable round, then times rounds of that length and takes their
 * median. The plan and its buffers live only as long as the measurement; just the resulting
 * seconds are kept for later callers.
 */
#include "baselines.h"

#include "bench_input.h"

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zv::bench {
namespace {

// The median of seven rounds of `step`, each round repeating it long enough (20 ms) for the
// clock to resolve it.
template <class Step>
double secondsPerStep(Step step) {
    using Clock = std::chrono::steady_clock;
    // Doubled until a round is long enough: a step of 3 microseconds stops at 8192 repeats, about
    // 24.6 ms, as 4096 take only 12.3 ms. These trial rounds are not among the results.
    int64_t repeats = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < repeats; ++i) {
            step();
        }
        if (Clock::now() - start >= std::chrono::milliseconds(20)) {
            break;
        }
        repeats *= 2;
    }
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < repeats; ++i) {
            step();
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        rounds.push_back(elapsed.count() / static_cast<double>(repeats));
    }
    std::sort(rounds.begin(), rounds.end());
    // Index 7 / 2 = 3 is the fourth of the sorted times, so a few disturbed rounds hardly move it.
    return rounds[rounds.size() / 2];
}

}  // namespace

double fftwSeconds() {
    static const double seconds = [] {
        constexpr int n = 1024;
        float* in = fftwf_alloc_real(n);
        fftwf_complex* out = fftwf_alloc_complex(n / 2 + 1);
        // Planning with FFTW_MEASURE overwrites both arrays, so the samples may only be written to
        // them afterwards.
        const fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
        const std::vector<int16_t> block = noise(n);
        const double result = secondsPerStep([&] {
            for (int i = 0; i < n; ++i) {
                in[i] = block[static_cast<size_t>(i)];
            }
            fftwf_execute(plan);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        });
        fftwf_destroy_plan(plan);
        fftwf_free(out);
        fftwf_free(in);
        return result;
    }();
    return seconds;
}

}  // namespace zv::bench
