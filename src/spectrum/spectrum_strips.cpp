#include "spectrum/spectrum_strips.h"

#include "core/numeric.h"
#include "shared/gradient_painter.h"

namespace zv {
namespace {

// One band of a strip, `top` colour on its first row: the painter blends its first colour
// into its second, and reversed that puts the second on top.
void paintBand(PictureSurface& strip, int32_t y, int32_t height, int32_t top, int32_t bottom) {
    const int16_t reversed = -1;
    const int32_t width = toInt32(static_cast<float>(strip.scaleWidth()));
    PaintGradient(strip.deviceContext(), 0, y, width, height, bottom, top, GradientVertical,
                  reversed);
}

// Halves and quarters are rounded on their own, so the bands need not tile the strip: a row
// no band reaches keeps the background, and a band reaching into the next one loses to it.
void paintHalves(PictureSurface& strip, int32_t top, int32_t middle, int32_t bottom) {
    strip.cls();
    const float h = static_cast<float>(strip.scaleHeight());
    const int32_t half = toInt32(h / 2.0);
    paintBand(strip, 0, half, top, middle);
    paintBand(strip, half, half, middle, bottom);
}

void paintQuarters(PictureSurface& strip, int32_t ends, int32_t quarter, int32_t middle) {
    strip.cls();
    const float h = static_cast<float>(strip.scaleHeight());
    const int32_t height = toInt32(h / 4.0);
    paintBand(strip, 0, height, ends, quarter);
    paintBand(strip, height, height, quarter, middle);
    paintBand(strip, toInt32(h / 2.0), height, middle, quarter);
    paintBand(strip, toInt32(h - h / 4.0), height, quarter, ends);
}

void paintTop(PictureSurface& strip, const SpectrumSettings& s) {
    paintHalves(strip, s.LowColor, s.MidColor, s.HightColor);
}

void paintBottom(PictureSurface& strip, const SpectrumSettings& s) {
    paintHalves(strip, s.HightColor, s.MidColor, s.LowColor);
}

void paintMiddle(PictureSurface& strip, const SpectrumSettings& s) {
    paintQuarters(strip, s.HightColor, s.MidColor, s.LowColor);
}

}  // namespace

void followTopStrip(const SpectrumStrips& strips, const SpectrumSettings& settings) {
    const double height = strips.picTop.scaleHeight();
    const double width = strips.picTop.scaleWidth();
    // One resize each: the size picTop took is one every surface takes.
    strips.picBottom.setSize(width, height);
    strips.picMiddle.setSize(width, height);
    strips.picPeak.setSize(width, height);
    // picBottom first here, picTop first after a colour choice: which strips a failing paint
    // leaves as they were differs, though a finished paint looks the same.
    paintBottom(strips.picBottom, settings);
    paintTop(strips.picTop, settings);
    paintMiddle(strips.picMiddle, settings);
}

void PaintSpectrumStrips(const SpectrumStrips& strips, const SpectrumSettings& s) {
    paintTop(strips.picTop, s);
    paintBottom(strips.picBottom, s);
    paintMiddle(strips.picMiddle, s);
}

}  // namespace zv
