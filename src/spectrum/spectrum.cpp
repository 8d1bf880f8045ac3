#include "spectrum/spectrum.h"

#include "shared/ini_store.h"
#include "spectrum/frm_config.h"
#include "spectrum/spectrum_settings.h"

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
        },
        &SpectrumDialog::loadedWindow};
    return info;
}

Spectrum::Spectrum() {
    // The record comes first: the dialog saves it in its final destruction, so it must be
    // the older of the two per-thread objects.
    SpectrumModule& module = spectrumModule();
    module.iniFile = settingsFile();
    LoadSpectrumSettings(module.settings, module.iniFile);
    // Another object of this thread may have shown it.
    SpectrumDialog::touch().hide();
}

Spectrum::~Spectrum() {
    // A terminator has nobody to tell of a failure, and the save ignores its own.
    try {
        SpectrumDialog::unload();
    } catch (...) {
    }
}

void Spectrum::doConfig() {
    spectrumModule();  // older than the dialog, which saves it at its end
    SpectrumDialog::touch().show();
}

double Spectrum::Sqrt(double num) {
    return checkedSqrt(num);
}

}  // namespace zv
