// The engines' fixed transform and the Fourier class as LEDBars uses it, beside FFTW's
// single-precision real transform of the same 1024 samples.

#include <vector>

#include "bars/cls_fourier.h"
#include "bars/plain_bars.h"
#include "baselines.h"
#include "bench_input.h"

namespace zv::bench {
namespace {

// PlainBars, whose FFTAudio leaves the transform unweighted.
void FFTAudio(benchmark::State& state) {
    PlainBars engine;
    std::vector<int16_t> block = noise(1024);
    std::vector<float> spectrum(1024);
    ArrayView<int16_t> in(block.data(), 0, 1024);
    ArrayView<float> out(spectrum.data(), 0, 1024);
    measureAgainst(state, fftwSeconds(), [&] {
        engine.FFTAudio(in, out);
        benchmark::DoNotOptimize(spectrum.data());
    });
}
BENCHMARK(FFTAudio)->Name("Transform/FFTAudio/vsFFTW");

// 1024 windowed inputs and the 513 magnitudes LEDBars reads, one transform between them.
void clsFourier1024(benchmark::State& state) {
    clsFourier fourier;
    fourier.setNumberOfSamples(1024);
    fourier.setWithTimeWindow(1);
    const std::vector<int16_t> block = noise(1024);
    std::vector<double> magnitudes(513);
    const auto frame = [&] {
        fourier.setRealIns(block);
        fourier.ComplexOuts(magnitudes);
        benchmark::DoNotOptimize(magnitudes.data());
    };
    // The first windowed input works out the window.
    frame();
    measureAgainst(state, fftwSeconds(), frame);
}
BENCHMARK(clsFourier1024)->Name("Transform/clsFourier1024/vsFFTW");

}  // namespace
}  // namespace zv::bench
