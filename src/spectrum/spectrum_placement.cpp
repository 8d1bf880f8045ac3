/*
 * Turns the PosY and PosX settings into the strip that bars are copied from and the horizontal
 * positions their copies take.
 */
#include "core/numeric.h"
#include "spectrum/spectrum_frame.h"

namespace zv {

DeviceContext* SpectrumFrame::strip() const {
    switch (settings().PosY) {
        case AnchorTop:
            return &strips.picTop.deviceContext();
        case AnchorMiddle:
            return &strips.picMiddle.deviceContext();
        case AnchorBottom:
            return &strips.picBottom.deviceContext();
        default:
            return nullptr;
    }
}

Copies placeCopies(const SpectrumFrame& frame, int32_t barPos) {
    const double c = barPos;
    switch (frame.settings().PosX) {
        case PlaceLeft:
            return {1, {barPos, 0}};
        case PlaceMiddle:
            // The two copies mirror each other about the middle: W 400 and barPos 8 give 192 and
            // 208.
            return {2, {toInt32(frame.W / 2.0 - c), toInt32(frame.W / 2.0 + c)}};
        case PlaceRight:
            return {1, {toInt32(frame.W - c), 0}};
        default:
            return {};
    }
}

}  // namespace zv
