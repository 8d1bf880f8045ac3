#include "oscilloscope/oscilloscope_strip.h"

#include "core/numeric.h"
#include "shared/gradient_painter.h"

namespace zv {

void PaintOscilloscopeStrip(PictureSurface& pic, const OscilloscopeSettings& settings) {
    const double height = pic.scaleHeight();
    const double width = pic.scaleWidth();
    // Each band blends from its colourB on the top row to its colourA on the bottom row.
    const int16_t swap = -1;
    const auto band = [&](double top, int32_t colourA, int32_t colourB) {
        PaintGradient(pic.deviceContext(), 0, toInt32(top), toInt32(width), toInt32(height / 4),
                      colourA, colourB, GradientVertical, swap);
    };
    pic.cls();
    // The band tops are rounded on their own, so an odd height leaves a row between two
    // bands uncovered or lets two bands share one; the last band painted wins.
    band(0, settings.Color2, settings.Color3);
    band(height / 4, settings.Color1, settings.Color2);
    band(height / 2, settings.Color2, settings.Color1);
    band(height - height / 4, settings.Color3, settings.Color2);
}

}  // namespace zv
