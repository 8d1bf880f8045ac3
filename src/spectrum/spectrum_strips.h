#pragma once

#include "core/colour.h"
#include "platform/toolkit/picture_surface.h"
#include "spectrum/spectrum_settings.h"

namespace zv {

// The colour the strips show where no band of the gradient reaches: the platform's
// background of editable fields.
constexpr Colour stripBackground = 0x00FFFFFF;

// The picture surfaces every spectrum colour is copied from: three gradient strips, one per
// anchoring, and the peak box of solid PeakColor. picTop is the master of their size.
struct SpectrumStrips {
    PictureSurface& picTop;
    PictureSurface& picMiddle;
    PictureSurface& picBottom;
    PictureSurface& picPeak;
};

// The resize handler of picTop: the other three take its size, then the strips are painted
// again. A failure ends it where it stands.
void followTopStrip(const SpectrumStrips& strips, const SpectrumSettings& settings);

// Clears the three strips and paints their gradients from LowColor, MidColor and HightColor.
void PaintSpectrumStrips(const SpectrumStrips& strips, const SpectrumSettings& settings);

}  // namespace zv
