// One oscilloscope frame of 4000 samples at full-HD size, for each style with and without the
// second trace.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "oscilloscope/oscilloscope_thread_state.h"
#include "oscilloscope/oscillscope.h"
#include "platform/raster/raster_surface.h"
#include "shared/library_folder.h"

namespace {

// The settings file goes to a folder of the run's own, never beside the library; the folder
// goes once the thread's dialog has saved into it at exit.
class SettingsFolder {
  public:
    SettingsFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("zymvis-oscilloscope-bench-" + std::to_string(getpid()))) {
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

// A loud tone with its overtone, so the marks spread over the whole height.
std::vector<int16_t> tone() {
    std::vector<int16_t> block(4001);
    for (size_t j = 0; j < block.size(); ++j) {
        const double t = static_cast<double>(j);
        block[j] = static_cast<int16_t>(20000 * std::sin(t / 40) + 9000 * std::sin(t / 7));
    }
    return block;
}

void frame(benchmark::State& state) {
    static const SettingsFolder folder;
    zv::Oscillscope scope;
    zv::OscilloscopeSettings& settings = zv::oscilloscopeThreadState().settings;
    settings.Style = static_cast<int16_t>(state.range(0));
    settings.Double = static_cast<int16_t>(state.range(1) != 0 ? -1 : 0);
    settings.Data = 3;
    zv::RasterSurface host(1920, 1080);
    std::vector<int16_t> block = tone();
    zv::ArrayView<int16_t> samples(block.data(), 0, static_cast<int32_t>(block.size()));
    float height = 1080, width = 1920;
    // The first frame fits the strip to the area; the frames measured find it fitting.
    scope.drawVis(host, samples, height, width);
    for (auto _ : state) {
        scope.drawVis(host, samples, height, width);
        benchmark::DoNotOptimize(host.pixels());
    }
}
BENCHMARK(frame)
    ->ArgNames({"Style", "Double"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
