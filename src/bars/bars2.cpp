#include "bars/bars2.h"

#include "bars/engine_class.h"
#include "bars/spectrum_shaping.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{50, 2.1}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Bars2::classInfo() {
    static const ClassInfo info = fftEngineClass<Bars2>(
        {"Bars2", "Bars.Bars2", "_Bars2", "{33A7C857-C1D7-4469-9EA8-8E117BF7DEA2}",
         "{E43FD317-5398-4B16-A35D-1B667B583F3D}"},
        {"InData"});
    return info;
}

Bars2::Bars2() : EqualizingEngine(&weigh) {}

void Bars2::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
