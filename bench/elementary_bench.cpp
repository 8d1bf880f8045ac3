// The correctly rounded functions against the platform's, over the arguments the plug-ins
// use: FFT twiddle angles for sin and cos, small integers and ratios for log.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/elementary.h"

namespace {

// A full turn divided by 1 to 1024: from 6.283 down to about 0.0061, all positive and most of them
// small.
std::vector<double> twiddleAngles() {
    std::vector<double> v;
    for (int n = 1; n <= 1024; ++n) {
        v.push_back(6.283185307179586 / n);
    }
    return v;
}

// 1024 evenly spaced angles from -20 to just below 20, a little over three turns to either side of
// zero, so most need reducing and both signs occur.
std::vector<double> turns() {
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) {
        v.push_back(-20.0 + i * (40.0 / 1024));
    }
    return v;
}

// Up to 2^19, where the short reduction ends.
std::vector<double> wideAngles() {
    // The last angle is 0.3 + 1023 * 511.7 = 523469.4, just under 2^19 = 524288. A larger step or
    // count could cross that limit and mix two reductions in one figure.
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) {
        v.push_back(0.3 + i * 511.7);
    }
    return v;
}

// Alternates multiples of 64, up to 32768, with ratios from 1/37 to 512/37, so the logarithms are
// negative below n = 37, zero at it and positive above.
std::vector<double> integersAndRatios() {
    std::vector<double> v;
    for (int n = 1; n <= 512; ++n) {
        v.push_back(n * 64.0);
        v.push_back(n / 37.0);
    }
    return v;
}

// F is a template argument, not a runtime pointer, so each function gets its own loop with a
// direct call.
template <double (*F)(double)>
void run(benchmark::State& state, const std::vector<double>& args) {
    for (auto _ : state) {
        for (double x : args) {
            benchmark::DoNotOptimize(F(x));
        }
    }
    // An iteration covers the whole list, so counting its arguments makes the reported rate one of
    // single calls, comparable between lists of different length.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * args.size()));
}

// std::sin is overloaded, and the standard does not promise that its address can be taken; these
// wrappers give run one plain function of a double each.
double stdSin(double x) {
    return std::sin(x);
}
double stdCos(double x) {
    return std::cos(x);
}
double stdLog(double x) {
    return std::log(x);
}

void BM_SinTwiddle(benchmark::State& s) {
    run<zv::elementary::sin>(s, twiddleAngles());
}
void BM_StdSinTwiddle(benchmark::State& s) {
    run<stdSin>(s, twiddleAngles());
}
void BM_CosTurns(benchmark::State& s) {
    run<zv::elementary::cos>(s, turns());
}
void BM_StdCosTurns(benchmark::State& s) {
    run<stdCos>(s, turns());
}
void BM_SinWide(benchmark::State& s) {
    run<zv::elementary::sin>(s, wideAngles());
}
void BM_StdSinWide(benchmark::State& s) {
    run<stdSin>(s, wideAngles());
}
// 1e300 lies far beyond 2^19, so the short reduction cannot serve it. The list is one value
// repeated 1024 times.
void BM_SinHuge(benchmark::State& s) {
    run<zv::elementary::sin>(s, std::vector<double>(1024, 1e300));
}
void BM_StdSinHuge(benchmark::State& s) {
    run<stdSin>(s, std::vector<double>(1024, 1e300));
}
void BM_Log(benchmark::State& s) {
    run<zv::elementary::log>(s, integersAndRatios());
}
void BM_StdLog(benchmark::State& s) {
    run<stdLog>(s, integersAndRatios());
}

}  // namespace

BENCHMARK(BM_SinTwiddle);
BENCHMARK(BM_StdSinTwiddle);
BENCHMARK(BM_CosTurns);
BENCHMARK(BM_StdCosTurns);
BENCHMARK(BM_SinWide);
BENCHMARK(BM_StdSinWide);
BENCHMARK(BM_SinHuge);
BENCHMARK(BM_StdSinHuge);
BENCHMARK(BM_Log);
BENCHMARK(BM_StdLog);
