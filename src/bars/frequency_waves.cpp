#include "bars/frequency_waves.h"

#include "bars/engine_class.h"
#include "bars/spectrum_shaping.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{10, 2.1}, OnElementFailure::Skip);
}
}  // namespace

const ClassInfo& FrequencyWaves::classInfo() {
    static const ClassInfo info = fftEngineClass<FrequencyWaves>(
        {"FrequencyWaves", "Bars.FrequencyWaves", "_FrequencyWaves",
         "{9063F0B9-2108-45BD-8072-878838700386}", "{6E4742B1-A20F-4E51-8FFE-8D197514A061}"},
        {"InData"});
    return info;
}

FrequencyWaves::FrequencyWaves() : EqualizingEngine(&weigh) {}

void FrequencyWaves::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // This engine's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

}  // namespace zv
