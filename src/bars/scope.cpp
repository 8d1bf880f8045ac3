#include "bars/scope.h"

#include "bars/bin_rows.h"
#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"

namespace zv {

const ClassInfo& Scope::classInfo() {
    static const ClassInfo info = fftEngineClass<Scope>(
        {"Scope", "Bars.Scope", "_Scope", "{91BD02BC-541D-4640-805F-5A14D421812D}",
         "{C8396A87-4579-46A4-97B4-E9D6BFAB49A3}"},
        {"InData"});
    return info;
}

Scope::Scope() : EqualizingEngine(&equalizeLogarithmically) {}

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
    bins_.trackAll();

    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    const int32_t bottom = toInt32(height);
    int16_t last = 0;
    {
        const ScopedPen trace(hdc, rgb(128, 0, 0));
        hdc.MoveToEx(0, bottom);
        // A block too long for the 16-bit counter fails here, with the trace started.
        last = toInt16(DrawData.upperBound());
        const BinRows peaks(peak, 1.5, height, last);
        for (int16_t i = 0; i < peaks.count; ++i) {
            hdc.LineTo(i, peaks.rows[static_cast<size_t>(i)]);
            peak[i] = toFloat(peak[i] - peak[i] * 0.1);
        }
        peaks.failIfCut();
    }
    // Every level line is drawn in the same colour, so one pen serves them all.
    const ScopedPen line(hdc, rgb(255, 128, 0));
    const BinRows levels(level, 2, height, last);
    for (int16_t i = 0; i < levels.count; ++i) {
        hdc.MoveToEx(i, bottom);
        hdc.LineTo(i, levels.rows[static_cast<size_t>(i)]);
        level[i] = toFloat(level[i] - level[i] * 0.5);
    }
    if (levels.failure) {
        // The failing bin's line had been started.
        hdc.MoveToEx(levels.count, bottom);
    }
    levels.failIfCut();
}

}  // namespace zv
