#include "bars/scope.h"

#include "bars/engine_class.h"
#include "bars/spectrum_shaping.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, LogarithmicWeight{}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& Scope::classInfo() {
    static const ClassInfo info = fftEngineClass<Scope>(
        {"Scope", "Bars.Scope", "_Scope", "{91BD02BC-541D-4640-805F-5A14D421812D}",
         "{C8396A87-4579-46A4-97B4-E9D6BFAB49A3}"},
        {"InData"});
    return info;
}

Scope::Scope() : EqualizingEngine(&weigh) {}

void Scope::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
