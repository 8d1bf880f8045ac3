#include "spectrum/spectrum.h"

namespace zv {

const ClassInfo& Spectrum::classInfo() {
    static const ClassInfo info{
        "Spectrum",
        "Zym_visSpectrum.Spectrum",
        "_Spectrum",
        "{71DB0075-75A0-40F3-A4F0-566FFAF37727}",
        "{B95ED593-73E7-4FCC-A5EA-10F0D0190CCE}",
        &create<Spectrum>,
        {
            method<&Spectrum::drawVis>("drawVis", 0x60030000, {"hDc", "Indata", "Height", "Width"}),
            method<&Spectrum::doConfig>("doConfig", 0x60030001),
            method<&Spectrum::Sqrt>("Sqrt", 0x60030002, {"num"}),
        }};
    return info;
}

void Spectrum::drawVis(DeviceContext&, ArrayView<float>&, float&, float&) {
    // The analyser's drawing is not built yet.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

void Spectrum::doConfig() {
    // Nor its settings dialog.
    raise(ErrorNumber::ObjectDoesNotSupportAction);
}

double Spectrum::Sqrt(double num) {
    return checkedSqrt(num);
}

}  // namespace zv
