// One Spectrum frame at full-HD size in each style, bars and peaks shown.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster/raster_surface.h"
#include "shared/library_folder.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_settings.h"

namespace {

// The settings file is read and written in a folder of the benchmark's own, never beside
// the library. The folder goes when the program ends, after the thread's dialog has saved
// into it for the last time.
class SettingsFolder {
  public:
    SettingsFolder() : path_(std::filesystem::temp_directory_path() / "zymvis-spectrum-bench") {
        std::filesystem::create_directories(path_);
        zv::setLibraryFolder(path_.string());
    }
    ~SettingsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

void spectrumFrame(benchmark::State& state, int16_t style) {
    static const SettingsFolder folder;
    constexpr int32_t width = 1920, height = 1080;
    zv::Spectrum object;
    zv::SpectrumSettings& s = zv::spectrumModule().settings;
    s.DrawStyle = style;
    s.Zoom = 3;
    s.FillMode = 0;
    s.PosX = 0;
    s.PosY = 2;
    s.ShowBar = -1;
    s.ShowPeak = -1;
    s.BarNumber = 32;
    s.PeakHeight = 2;
    s.PeakDraw = 0;

    // A spectrum falling toward the high bands, as music has.
    std::vector<float> levels(1025);
    for (size_t k = 0; k < levels.size(); ++k) {
        levels[k] = static_cast<float>(0.5 / (1 + k / 8.0));
    }
    zv::ArrayView<float> in(levels.data(), 0, static_cast<int32_t>(levels.size()));
    zv::RasterSurface host(width, height);
    float h = height, w = width;
    // The first frame sizes and paints the strips.
    object.drawVis(host, in, h, w);
    for (auto _ : state) {
        object.drawVis(host, in, h, w);
        benchmark::DoNotOptimize(host.pixels());
    }
}
BENCHMARK_CAPTURE(spectrumFrame, Bars, int16_t{0});
BENCHMARK_CAPTURE(spectrumFrame, Line, int16_t{1});
BENCHMARK_CAPTURE(spectrumFrame, Led, int16_t{2});

}  // namespace
