#include "bars/scope.h"

#include <cmath>

#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, LogarithmicWeight{}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Scope::classInfo() {
    static const ClassInfo info = fftEngineClass<Scope>(
        {"Scope", "Bars.Scope", "_Scope", "{91BD02BC-541D-4640-805F-5A14D421812D}",
         "{C8396A87-4579-46A4-97B4-E9D6BFAB49A3}"},
        {"InData"});
    return info;
}

Scope::Scope() : EqualizingEngine(&weigh) {}

void Scope::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float&) {
    try {
        drawFrame(hdc, DrawData, Height);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

void Scope::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height) {
    ArrayView<float> spectrum = bins_.spectrum();
    FFTAudio(DrawData, spectrum);
    const int16_t tracked = toInt16(spectrum.upperBound());
    for (int16_t i = 0; i <= tracked; i = add16(i, 1)) {
        bins_.track(i);
    }

    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    int16_t last = 0;
    {
        const ScopedPen trace(hdc, rgb(128, 0, 0));
        hdc.MoveToEx(0, toInt32(height));
        // A block too long for the 16-bit counter fails here, with the trace started.
        last = toInt16(DrawData.upperBound());
        for (int16_t i = 0; i <= last; i = add16(i, 1)) {
            const int16_t y = toInt16(height - checkedSqrt(std::fabs(double{peak[i]}) / 1.5));
            hdc.LineTo(i, y);
            peak[i] = toFloat(peak[i] - peak[i] * 0.1);
        }
    }
    // Every level line is drawn in the same colour, so one pen serves them all.
    const ScopedPen line(hdc, rgb(255, 128, 0));
    for (int16_t i = 0; i <= last; i = add16(i, 1)) {
        hdc.MoveToEx(i, toInt32(height));
        const int16_t y = toInt16(height - checkedSqrt(std::fabs(double{level[i]}) / 2));
        hdc.LineTo(i, y);
        level[i] = toFloat(level[i] - level[i] * 0.5);
    }
}

}  // namespace zv
