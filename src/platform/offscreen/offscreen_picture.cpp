/*
 * Keeps a picture's size and its raster pixels in step. The size setters turn their arguments into
 * whole sides and meet in resizeTo, which adjusts the surface, stores the sides and raises the
 * resize event. A picture with a zero side still has a 1 by 1 surface, so deviceContext has
 * something to return.
 */
#include "platform/offscreen/offscreen_picture.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/numeric.h"
#include "platform/offscreen/offscreen_colours.h"
#include "platform/toolkit/picture_size.h"

namespace zv {

namespace {

constexpr Colour stockBitmapPixel = 0x000000;

}  // namespace

// hasArea reads width_ and height_, so both must stay declared before surface_. A design of -5 by
// 40 becomes 0 by 40 and gets the one-pixel surface.
OffscreenPicture::OffscreenPicture(const ControlDesign& design, Colour backColor)
    : OffscreenControl(design),
      width_(std::max(design.width, 0)),
      height_(std::max(design.height, 0)),
      surface_(hasArea() ? width_ : 1, hasArea() ? height_ : 1),
      backColor_(checkedColour(backColor)) {
    cls();
}

void OffscreenPicture::setWidth(double pixels) {
    resizeTo(pictureSide(pixels), height_);
}

void OffscreenPicture::setHeight(double pixels) {
    resizeTo(width_, pictureSide(pixels));
}

void OffscreenPicture::setSize(double width, double height) {
    // Converted in its own statement, because the order of two conversions within one call's
    // arguments is unspecified.
    const int32_t newHeight = pictureSide(height);
    resizeTo(pictureSide(width), newHeight);
}

void OffscreenPicture::resizeTo(int32_t width, int32_t height) {
    if (width == width_ && height == height_) {
        return;
    }
    checkPictureArea(width, height);
    // Taken before the sides change, to tell later whether the surface held only the stock pixel.
    const bool hadArea = hasArea();
    try {
        if (width > 0 && height > 0) {
            surface_.resize(width, height, backColor_);
        } else {
            surface_.resize(1, 1, stockBitmapPixel);
            // Cleared as well, so the pixel is the stock one whatever the resize kept.
            surface_.clear(stockBitmapPixel);
        }
    } catch (const std::bad_alloc&) {
        // The sides are not stored yet, so width_ and height_ still give the old size.
        raise(ErrorNumber::OutOfMemory);
    } catch (const std::length_error&) {
        raise(ErrorNumber::OutOfMemory);
    }
    width_ = width;
    height_ = height;
    // A picture that had no area kept no pixels of its own: all of the new one is gained.
    if (!hadArea && hasArea()) {
        surface_.clear(backColor_);
    }
    // Comes last, so the handler sees the new size and nothing here touches the picture after it.
    resize_();
}

void OffscreenPicture::setBackColor(Colour colour) {
    backColor_ = checkedColour(colour);
    cls();
}

void OffscreenPicture::cls() {
    // Filling a picture without area fills nothing; the stock pixel stays.
    surface_.clear(hasArea() ? backColor_ : stockBitmapPixel);
}

}  // namespace zv
