// Pens, brushes and their selection.

#include "platform/raster/colour_ref.h"
#include "platform/raster/raster_surface.h"

namespace zv {

size_t RasterSurface::liveObjectCount() {
    return GdiObjectTable::instance().liveCount();
}

GdiObject RasterSurface::CreatePen(int32_t style, int32_t width, Colour colour) {
    if (style != PS_SOLID || width < 0 || width > 1) {
        return 0;
    }
    return GdiObjectTable::instance().create(GdiObjectKind::Pen, pixelOfColour(colour));
}

GdiObject RasterSurface::CreateSolidBrush(Colour colour) {
    return GdiObjectTable::instance().create(GdiObjectKind::Brush, pixelOfColour(colour));
}

GdiObject RasterSurface::SelectObject(GdiObject object) {
    GdiObjectInfo found{};
    if (!GdiObjectTable::instance().find(object, found)) {
        return 0;
    }
    GdiObject previous;
    if (found.kind == GdiObjectKind::Pen) {
        previous = pen_;
        pen_ = object;
        // The colour is kept here, so a pen deleted while selected still draws.
        penPixel_ = found.pixel;
    } else {
        previous = brush_;
        brush_ = object;
    }
    return previous;
}

bool RasterSurface::DeleteObject(GdiObject object) {
    return GdiObjectTable::instance().destroy(object);
}

}  // namespace zv
