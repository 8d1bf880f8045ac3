#include "bars/peaks.h"

#include "bars/engine_class.h"
#include "bars/spectrum_shaping.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{10, 2.5}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Peaks::classInfo() {
    static const ClassInfo info = fftEngineClass<Peaks>(
        {"Peaks", "Bars.Peaks", "_Peaks", "{CE8B1059-40DA-49BC-ADC9-DF3F2973D138}",
         "{79E61770-F02A-4471-A0F2-62DB14FCCADC}"},
        {"InData"});
    return info;
}

Peaks::Peaks() : EqualizingEngine(&weigh) {}

void Peaks::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
