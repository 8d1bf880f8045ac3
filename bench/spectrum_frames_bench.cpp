// One analyser frame of every style and fill at every size, bars and peaks shown, beside a
// memset of the same surface.

#include <string>
#include <vector>

#include "baselines.h"
#include "platform/raster/raster_surface.h"
#include "settings_folder.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_settings.h"

namespace zv::bench {
namespace {

void spectrumFrame(benchmark::State& state, int16_t style, int16_t fill, FrameSize size) {
    useSettingsFolder();
    Spectrum object;
    SpectrumSettings& s = spectrumModule().settings;
    s.DrawStyle = style;
    s.Zoom = 3;
    s.FillMode = fill;
    s.PosX = 0;
    s.PosY = 2;
    s.ShowBar = -1;
    s.ShowPeak = -1;
    s.BarNumber = 32;
    s.ScaleW = 1;
    s.PeakHeight = 2;
    s.PeakDraw = 0;

    // A spectrum falling toward the high bands, as music has.
    std::vector<float> levels(1025);
    for (size_t k = 0; k < levels.size(); ++k) {
        levels[k] = static_cast<float>(0.5 / (1 + k / 8.0));
    }
    ArrayView<float> in(levels.data(), 0, static_cast<int32_t>(levels.size()));
    RasterSurface host(size.width, size.height);
    float h = static_cast<float>(size.height);
    float w = static_cast<float>(size.width);
    // The first frame sizes and paints the strips.
    object.drawVis(host, in, h, w);
    measureAgainstMemset(state, host, [&] {
        object.drawVis(host, in, h, w);
        benchmark::DoNotOptimize(host.pixels());
    });
}

const bool registered = [] {
    const char* const styles[] = {"Bars", "Line", "Led"};
    const char* const fills[] = {"Normal", "Fire", "Column"};
    for (int16_t style = 0; style < 3; ++style) {
        for (int16_t fill = 0; fill < 3; ++fill) {
            for (const FrameSize& size : frameSizes) {
                benchmark::RegisterBenchmark(("Frame/Spectrum/" + std::string(styles[style]) + "/" +
                                              fills[fill] + "/" + size.name())
                                                 .c_str(),
                                             [style, fill, size](benchmark::State& state) {
                                                 spectrumFrame(state, style, fill, size);
                                             })
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace zv::bench
