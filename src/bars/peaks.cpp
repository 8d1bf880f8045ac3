/*
 * Draws a row of grey caps, each placed by the decaying peak of one spectrum bin. A frame
 * transforms the block, then handles each cap in a single loop: track the bin, turn its peak into
 * a height, fill the cap, and decay the bin. Tracking must precede the height, and the decayed
 * values carry into the next frame.
 */
#include "bars/peaks.h"

#include <cmath>

#include "bars/engine_class.h"
#include "bars/solid_fill.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{10, 2.5}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Peaks::classInfo() {
    static const ClassInfo info = fftEngineClass<Peaks>(
        {"Peaks", "Bars.Peaks", "_Peaks", "{CE8B1059-40DA-49BC-ADC9-DF3F2973D138}",
         "{79E61770-F02A-4471-A0F2-62DB14FCCADC}"},
        {"InData"});
    return info;
}

Peaks::Peaks() : EqualizingEngine(&weigh) {}

void Peaks::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width) {
    try {
        drawFrame(hdc, DrawData, Height, Width);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

void Peaks::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width) {
    // No absolute value here: a narrow area starts the row left of the surface.
    const int16_t x0 = toInt16((double{width} - 255) / 2);
    ArrayView<float> spectrum = bins_.spectrum();
    FFTAudio(DrawData, spectrum);

    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    const int16_t last = toInt16(level.upperBound() / 4.0 - 4);
    // Columns 4, 12, 20 and so on read bins 16, 48, 80; bins between them are neither tracked nor
    // decayed here.
    for (int16_t i = 4; i <= last; i = add16(i, 8)) {
        const int16_t b = mul16(4, i);
        bins_.track(b);
        // A peak of 50000 gives a height of 120.
        int16_t h = toInt16(checkedSqrt(std::fabs(double{peak[b]}) / 5) * 1.2);
        if (!(static_cast<float>(h) < height)) {
            // Tall caps bend back by a small correction instead of wrapping.
            h = toInt16(toFloat(h - toFloat(divide(height, h))));
        }
        const int32_t left = add16(x0, i);
        // Caps are 6 wide on a step of 8, which leaves gaps of 2.
        const int32_t right = add16(add16(i, 6), x0);
        fillSolid(hdc, {left, toInt32(double{height} - h), right, toInt32(double{height} - h - 2)},
                  rgb(200, 200, 200));
        // Level and peak both lose a tenth per frame, so a high cap drops faster than a low one.
        level[b] = toFloat(level[b] - level[b] * 0.1);
        peak[b] = toFloat(peak[b] - peak[b] * 0.1);
    }
}

}  // namespace zv
