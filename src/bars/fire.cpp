/*
 * Draws a spectrum as one pixel column for every fourth bin, with levels and peaks that carry over
 * between frames. Each frame transforms the block and tracks the bins, then one pass draws the
 * dots and a second the flames. Tracking has to come first because both passes read its results,
 * and each pass lowers its own values after drawing them.
 */
#include "bars/fire.h"

#include <cmath>
#include <cstdlib>

#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{2, 2.2}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Fire::classInfo() {
    static const ClassInfo info = fftEngineClass<Fire>(
        {"Fire", "Bars.Fire", "_Fire", "{756D8CB3-14F2-4727-83F7-EB6856A45C0F}",
         "{AA4D3467-382E-4102-871A-38C939C2C9FA}"},
        {"InData"});
    return info;
}

Fire::Fire() : EqualizingEngine(&weigh) {}

void Fire::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width) {
    try {
        drawFrame(hdc, DrawData, Height, Width);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

void Fire::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width) {
    ArrayView<float> spectrum = bins_.spectrum();
    FFTAudio(DrawData, spectrum);
    // Centres a row 255 wide: a width of 455 gives 100, and so does a width of 55, where the row
    // runs past the right edge.
    const int16_t x0 = toInt16(std::fabs(double{width} - 255) / 2);

    const int16_t tracked = toInt16(spectrum.upperBound() / 4.0 - 4);
    for (int16_t i = 0; i <= tracked; i = add16(i, 1)) {
        bins_.track(mul16(4, i));
    }

    // The dot and flame passes follow the block's length, not the spectrum's.
    const int16_t last = toInt16(DrawData.upperBound() / 4.0 - 4);
    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    for (int16_t i = 0; i <= last; i = add16(i, 1)) {
        const int16_t b = mul16(4, i);
        // A peak of 10000 puts the dot 120 pixels above the bottom.
        const int16_t y = toInt16(height - checkedSqrt(std::fabs(double{peak[b]})) * 1.2);
        hdc.SetPixel(add16(x0, i), y, rgb(128, 64, 0));
        // A constant fall: below zero the dot climbs back until the level resets it.
        peak[b] = toFloat(peak[b] - 500.0);
    }

    // The first eight columns get a dot but no flame. Coming second, a flame paints over a dot
    // that has sunk into its column.
    for (int16_t i = 8; i <= last; i = add16(i, 1)) {
        const int16_t b = mul16(4, i);
        const int32_t y = std::abs(toInt16(checkedSqrt(std::fabs(double{level[b]}))));
        // A flame 20 pixels high gets rgb(160, 10, 5).
        const Colour colour = rgb(mul16(8, y), toInt16(y / 2.0), toInt16(y / 4.0));
        const ScopedPen pen(hdc, colour);
        const int32_t x = add16(x0, i);
        hdc.MoveToEx(x, toInt32(height));
        hdc.LineTo(x, toInt32(double{height} - y));
        level[b] = toFloat(level[b] - level[b] * 0.1);
    }
}

}  // namespace zv
