// Pens, brushes and their selection.

#include "platform/raster/colour_ref.h"
#include "platform/raster/raster_surface.h"

namespace zv {

size_t RasterSurface::liveObjectCount() {
    return GdiObjectTable::instance().liveCount();
}

GdiObject RasterSurface::CreatePen(int32_t style, int32_t width, Colour colour) {
    // Refused styles and widths return before the table is touched, so a failed call leaves no
    // handle to delete.
    if (style != PS_SOLID || width < 0 || width > 1) {
        return 0;
    }
    // The colour is stored as a pixel, so SelectObject can copy it into penPixel_ unconverted.
    return GdiObjectTable::instance().create(GdiObjectKind::Pen, pixelOfColour(colour));
}

GdiObject RasterSurface::CreateSolidBrush(Colour colour) {
    return GdiObjectTable::instance().create(GdiObjectKind::Brush, pixelOfColour(colour));
}

bool RasterSurface::DeleteObject(GdiObject object) {
    return GdiObjectTable::instance().destroy(object);
}

}  // namespace zv
