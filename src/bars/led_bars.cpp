#include "bars/led_bars.h"

#include "bars/solid_fill.h"

namespace zv {

const ClassInfo& LEDBars::classInfo() {
    static const ClassInfo info{
        "LEDBars",
        "Bars.LEDBars",
        "_LEDBars",
        "{F9F1A753-AB1C-4F10-9FD2-013217874B46}",
        "{5C9F17F2-531D-4862-8497-FFFE90BB6CE8}",
        &create<LEDBars>,
        {
            method<&LEDBars::DrawRect>(
                "DrawRect", 0x60030000,
                {"hdc", "lngLeft", "lngTop", "lngRight", "lngBottom", "lngColor"}),
            method<&LEDBars::drawVis>("drawVis", 0x60030001,
                                      {"hdc", "intSamples", "Height", "Width"}),
        }};
    return info;
}

void LEDBars::DrawRect(DeviceContext& hdc, int32_t lngLeft, int32_t lngTop, int32_t lngRight,
                       int32_t lngBottom, int32_t lngColor) {
    fillSolid(hdc, {lngLeft, lngTop, lngRight, lngBottom}, static_cast<Colour>(lngColor));
}

void LEDBars::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
