#include "oscilloscope/oscillscope.h"

namespace zv {

const ClassInfo& Oscillscope::classInfo() {
    static const ClassInfo info{
        "Oscillscope",
        "Zym_visOscillscope.Oscillscope",
        "_Oscillscope",
        "{80040677-392F-4028-A369-E843B15FCCE7}",
        "{CB2755BD-80D7-4339-8E26-1601D8DF95EF}",
        &create<Oscillscope>,
        {
            method<&Oscillscope::drawVis>("drawVis", 0x60030000,
                                          {"hDc", "Indata", "Height", "Width"}),
            method<&Oscillscope::doConfig>("doConfig", 0x60030002),
            method<&Oscillscope::OTrim>("OTrim", 0x60030004, {"num"}),
        }};
    return info;
}

void Oscillscope::drawVis(DeviceContext&, ArrayView<int16_t>&, float&, float&) {
    // The oscilloscope's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

void Oscillscope::doConfig() {
    // Nor its settings dialog.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

Value Oscillscope::OTrim(int32_t& num) {
    return num >= 0 ? Value::ofInt32(num) : Value::ofInt16(0);
}

}  // namespace zv
