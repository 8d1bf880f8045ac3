#include "bars/frequency_waves.h"

#include <cmath>

#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "bars/wave_curve.h"
#include "core/colour.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "platform/raster/known_surface.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{10, 2.1}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& FrequencyWaves::classInfo() {
    static const ClassInfo info = fftEngineClass<FrequencyWaves>(
        {"FrequencyWaves", "Bars.FrequencyWaves", "_FrequencyWaves",
         "{9063F0B9-2108-45BD-8072-878838700386}", "{6E4742B1-A20F-4E51-8FFE-8D197514A061}"},
        {"InData"});
    return info;
}

FrequencyWaves::FrequencyWaves() : EqualizingEngine(&weigh) {}

void FrequencyWaves::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height,
                             float& Width) {
    try {
        drawFrame(hdc, DrawData, Height, Width);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

void FrequencyWaves::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height,
                               float width) {
    ArrayView<float> spectrum = bins_.spectrum();
    FFTAudio(DrawData, spectrum);
    const ArrayView<float> level = bins_.level();
    const ArrayView<int32_t> colours(WaveColor);
    for (int16_t i = 0; i <= 1023; i = add16(i, 20)) {
        if (level[i] < spectrum[i]) {
            level[i] = spectrum[i];
            colours[i] = static_cast<int32_t>(rgb(128, 128, 128));
        }
        const float amplitude = toFloat(checkedSqrt(std::fabs(double{level[i]}) / 10));
        // A thousand lines a curve: on a known surface they cost no call each.
        withKnownSurface(
            hdc, [&](auto& surface) { DrawWave(surface, amplitude, colours[i], width, height); });
        level[i] = toFloat(level[i] - level[i] * 0.01);
        // Packed subtraction: borrows run from one channel into the next, and past black
        // the colour goes negative.
        const int16_t a = toInt16(amplitude);
        colours[i] = sub32(colours[i], static_cast<int32_t>(rgb(a, a, a)));
    }
}

template <class Surface>
void FrequencyWaves::DrawWave(Surface& hdc, float amplitude, int32_t colour, float width,
                              float height) {
    hdc.MoveToEx(0, toInt32(height / 2.0));
    const ScopedPen pen(hdc, static_cast<Colour>(colour));
    const int16_t last = toInt16(width);
    const int32_t columns = last >= 0 ? last / 2 + 1 : 0;
    const WaveAngles::Column* columnAngles = angles_.columns(columns);
    // The radius is the same for every point; it fails, if at all, before the first line.
    const int32_t r = columns > 0 ? mod32(toInt32(amplitude), toInt32(height / 2.0)) : 0;
    const WaveCurve curve(angles_.phase(PhaseStep), amplitude, r, height, last);
    for (const WaveAngles::Column* column = columnAngles; column != columnAngles + columns;
         ++column) {
        const WaveCurve::Vertex v = curve.at(*column);
        hdc.LineTo(v.x, v.y);
    }
    // x counts in 16 bits: the step past a last column at 32766 overflows.
    if (last >= 32766) {
        raise(ErrorNumber::Overflow);
    }
    WavePhase = advancedPhase(WavePhase);
    PhaseStep = WavePhase == 0 ? 0 : PhaseStep + 1;
}

}  // namespace zv
