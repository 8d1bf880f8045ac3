#pragma once

#include <optional>

#include "platform/toolkit/picture_size.h"
#include "platform/toolkit/picture_surface.h"

namespace zv {

// Sets a picture's height and then its width, each only when given, as two assignments
// would, but with one resize straight to the final size: the size in between (the new height
// with the old width) may be one the surface refuses, or one that takes long to paint. Where
// a side or the final area is refused, the two assignments run in their order after all, so
// the failure and what changed before it stay theirs.
inline void fitPicture(PictureSurface& picture, std::optional<double> height,
                       std::optional<double> width) {
    const double finalHeight = height.value_or(picture.scaleHeight());
    const double finalWidth = width.value_or(picture.scaleWidth());
    if (pictureSizeAccepted(finalWidth, finalHeight)) {
        picture.setSize(finalWidth, finalHeight);
        return;
    }
    if (height) {
        picture.setHeight(*height);
    }
    if (width) {
        picture.setWidth(*width);
    }
}

}  // namespace zv
