// Choosing a colour through one of the dialog's colour labels.

#include "spectrum/frm_config.h"

namespace zv::spectrum {
namespace {

// Runs one step of the choice; a step that fails is skipped and the next still runs.
template <class F>
void skippingFailure(F step) {
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

}  // namespace

void frmConfig::lblSpectrumClick(int32_t index) {
    ColourPicker& chooser = *cdloColor_;
    try {
        chooser.setDialogTitle("Orvanta : Choice Color");
        // Starts from the colour chosen last since the dialog was loaded.
        chooser.setFlags(CC_RGBINIT);
        chooser.setCancelError(true);
        chooser.showColor();
    } catch (const RuntimeError&) {
        return;  // cancelled, or the chooser failed: nothing changes
    }

    skippingFailure([&] { lblSpectrum_[index].setBackColor(chooser.color()); });
    const auto colourOf = [&](int32_t label) {
        return static_cast<int32_t>(lblSpectrum_[label].backColor());
    };
    if (index <= 2) {
        skippingFailure([&] { settings_.LowColor = colourOf(0); });
        skippingFailure([&] { settings_.MidColor = colourOf(1); });
        skippingFailure([&] { settings_.HightColor = colourOf(2); });
        skippingFailure([&] { PaintSpectrumStrips(strips(), settings_); });
    } else {
        skippingFailure([&] { settings_.PeakColor = colourOf(3); });
        skippingFailure([&] { picPeak_->setBackColor(static_cast<Colour>(settings_.PeakColor)); });
    }
}

}  // namespace zv::spectrum
