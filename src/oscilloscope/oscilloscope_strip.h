#pragma once

#include "oscilloscope/oscilloscope_settings.h"
#include "platform/toolkit/picture_surface.h"

namespace zv {

// Clears the strip and paints its four vertical bands: Color3 at the top and bottom edges
// through Color2 to Color1 on the middle rows, every row one colour across. The renderer
// takes each mark's colour from the row the mark lands on.
void PaintOscilloscopeStrip(PictureSurface& pic, const OscilloscopeSettings& settings);

}  // namespace zv
