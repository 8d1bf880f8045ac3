#include "platform/offscreen/offscreen_picture.h"

#include <new>
#include <stdexcept>

#include "core/numeric.h"
#include "platform/offscreen/offscreen_colours.h"
#include "platform/toolkit/picture_size.h"

namespace zv {

OffscreenPicture::OffscreenPicture(const ControlDesign& design, Colour backColor)
    : OffscreenControl(design),
      surface_(design.width, design.height),
      backColor_(checkedColour(backColor)) {
    surface_.clear(backColor_);
}

void OffscreenPicture::setWidth(double pixels) {
    resizeTo(pictureSide(pixels), surface_.height());
}

void OffscreenPicture::setHeight(double pixels) {
    resizeTo(surface_.width(), pictureSide(pixels));
}

void OffscreenPicture::resizeTo(int32_t width, int32_t height) {
    if (width == surface_.width() && height == surface_.height()) {
        return;
    }
    checkPictureArea(width, height);
    try {
        surface_.resize(width, height, backColor_);
    } catch (const std::bad_alloc&) {
        raise(ErrorNumber::OutOfMemory);
    } catch (const std::length_error&) {
        raise(ErrorNumber::OutOfMemory);
    }
    resize_();
}

void OffscreenPicture::setBackColor(Colour colour) {
    backColor_ = checkedColour(colour);
    surface_.clear(backColor_);
}

void OffscreenPicture::cls() {
    surface_.clear(backColor_);
}

}  // namespace zv
