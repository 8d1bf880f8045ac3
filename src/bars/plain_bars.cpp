/*
 * Draws one frame of bars from a block of audio samples. A frame runs in a fixed order: FFTAudio
 * fills the spectrum view taken from bins_, Equalize weighs it in place, and each drawn bin is
 * then tracked, painted and decayed. The decayed levels and peaks go back through the views of
 * bins_, so they carry over to the next frame.
 */
#include "bars/plain_bars.h"

#include <cmath>

#include "bars/engine_class.h"
#include "bars/solid_fill.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"

namespace zv {

const ClassInfo& PlainBars::classInfo() {
    static const ClassInfo info = fftEngineClass<PlainBars>(
        {"PlainBars", "Bars.PlainBars", "_PlainBars", "{449DBF4E-6189-45C2-9CF6-F5DD9280BB08}",
         "{EE8DEC11-3330-4ACB-802A-B0BB98F16EF0}"},
        {"InData", "Max"});
    return info;
}

void PlainBars::Equalize(ArrayView<float>& InData, float& Max) {
    // Raise lets the first element that fails end the frame through drawVis, before any bar is
    // drawn.
    equalize(InData, HyperbolicWeight{Max, 2.1, 0.25}, OnElementFailure::Raise);
}

void PlainBars::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height,
                        float& Width) {
    try {
        drawFrame(hdc, DrawData, Height, Width);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

namespace {

// round(sqrt(|level| / 5)) mod round(height), as a 16-bit height: a bar taller than the
// area wraps round to a short one.
int16_t barHeight(float level, float height) {
    const int32_t h = toInt32(checkedSqrt(std::fabs(double{level}) / 5));
    return narrow<int16_t>(mod32(h, toInt32(height)));
}

}  // namespace

void PlainBars::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height,
                          float width) {
    ArrayView<float> spectrum = bins_.spectrum();
    const int16_t x0 = toInt16(std::fabs(double{width} - 255) / 2);
    FFTAudio(DrawData, spectrum);
    float max = height;
    Equalize(spectrum, max);

    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    // An upper bound of 1023 gives 251.75, so i ends at 248 and b at 992.
    const int16_t last = toInt16(level.upperBound() / 4.0 - 4);
    for (int16_t i = 8; i <= last; i = add16(i, 8)) {
        const int16_t b = mul16(4, i);
        bins_.track(b);
        int16_t h = barHeight(level[b], height);
        const int32_t left = add16(x0, i);
        const int32_t right = add16(add16(i, 6), x0);
        fillSolid(hdc, {left, toInt32(double{height} - h), right, toInt32(height)},
                  rgb(0, 128, 64));

        // Taken before h is reused for the peak, so the cap's colour follows the level: h = 20
        // gives green 40 and blue 160.
        const Colour capColour = rgb(0, mul16(2, h), mul16(8, h));
        h = barHeight(peak[b], height);
        // Handed over bottom above top, as the cap always was.
        fillSolid(hdc, {left, toInt32(double{height} - h), right, toInt32(double{height} - h - 2)},
                  capColour);

        level[b] = toFloat(level[b] - level[b] * 0.5);
        peak[b] = toFloat(peak[b] - peak[b] * 0.1);
    }
}

}  // namespace zv
