#include "bars/fire.h"

#include "bars/engine_class.h"
#include "bars/spectrum_shaping.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{2, 2.2}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Fire::classInfo() {
    static const ClassInfo info = fftEngineClass<Fire>(
        {"Fire", "Bars.Fire", "_Fire", "{756D8CB3-14F2-4727-83F7-EB6856A45C0F}",
         "{AA4D3467-382E-4102-871A-38C939C2C9FA}"},
        {"InData"});
    return info;
}

Fire::Fire() : EqualizingEngine(&weigh) {}

void Fire::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
