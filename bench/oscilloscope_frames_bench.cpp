// One oscilloscope frame of every style, with and without the second trace, for Data 1
// (1000 samples) and 3 (4000), at every size, beside a memset of the same surface.

#include <cmath>
#include <string>
#include <vector>

#include "baselines.h"
#include "oscilloscope/oscilloscope_thread_state.h"
#include "oscilloscope/oscillscope.h"
#include "platform/raster/raster_surface.h"
#include "settings_folder.h"

namespace zv::bench {
namespace {

// A loud tone with its overtone, so the marks spread over the whole height.
std::vector<int16_t> tone() {
    std::vector<int16_t> block(4001);
    for (size_t j = 0; j < block.size(); ++j) {
        const double t = static_cast<double>(j);
        block[j] = static_cast<int16_t>(20000 * std::sin(t / 40) + 9000 * std::sin(t / 7));
    }
    return block;
}

void oscilloscopeFrame(benchmark::State& state, int16_t style, bool doubled, int16_t data,
                       FrameSize size) {
    useSettingsFolder();
    Oscillscope scope;
    OscilloscopeSettings& settings = oscilloscopeThreadState().settings;
    settings.Style = style;
    settings.Double = static_cast<int16_t>(doubled ? -1 : 0);
    settings.Data = data;
    RasterSurface host(size.width, size.height);
    std::vector<int16_t> block = tone();
    ArrayView<int16_t> samples(block.data(), 0, static_cast<int32_t>(block.size()));
    float height = static_cast<float>(size.height);
    float width = static_cast<float>(size.width);
    // The first frame fits the strip to the area; the frames measured find it fitting.
    scope.drawVis(host, samples, height, width);
    measureAgainstMemset(state, host, [&] {
        scope.drawVis(host, samples, height, width);
        benchmark::DoNotOptimize(host.pixels());
    });
}

const bool registered = [] {
    const char* const styles[] = {"Dot", "Line", "Solid"};
    for (int16_t style = 0; style < 3; ++style) {
        for (const bool doubled : {false, true}) {
            for (const int16_t data : {int16_t{1}, int16_t{3}}) {
                for (const FrameSize& size : frameSizes) {
                    benchmark::RegisterBenchmark(
                        ("Frame/Oscillscope/" + std::string(styles[style]) +
                         (doubled ? "/Double" : "/Single") + "/Data" + std::to_string(data) + "/" +
                         size.name())
                            .c_str(),
                        [style, doubled, data, size](benchmark::State& state) {
                            oscilloscopeFrame(state, style, doubled, data, size);
                        })
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace zv::bench
