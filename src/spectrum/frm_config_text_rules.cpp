// The rules the five number boxes of the settings dialog apply whenever their text changes,
// and the reset that follows any failing rule.

#include <string>

#include "core/numeric.h"
#include "shared/setting_text.h"
#include "spectrum/frm_config.h"

namespace zv::spectrum {

void frmConfig::txtSpectrumChange(int32_t index) {
    try {
        applyTextRule(index);
    } catch (const RuntimeError&) {
        // The reset sets texts whose rules can fail again (a loaded ScaleW too large for 32
        // bars overflows the width sum before box 1 is reset); starting another reset from
        // there would never end.
        if (!resetting_) {
            resetTextBoxes();
        }
    }
}

void frmConfig::applyTextRule(int32_t index) {
    TextBox& box = txtSpectrum_[index];
    switch (index) {
        case 0:
            applyBarCount(box);
            break;
        case 1:
            settings_.ScaleW = int16FromText(box.text());
            break;
        case 2:
            settings_.PeakHeight = int16FromText(box.text());
            break;
        case 3:
            applyPeakPause(box);
            break;
        case 4:
            settings_.PeakDrop = int16FromText(box.text());
            break;
        default:
            break;
    }
}

void frmConfig::applyBarCount(TextBox& box) {
    constexpr int16_t middle = 1;
    const int16_t n = int16FromText(box.text());
    if (n >= 1 && n <= 254) {
        // "Middle" draws the bars twice, so 128 or more of them would not fit.
        if (n >= 128 && cboSpec_[2].listIndex() == middle) {
            box.setText("32");
        }
        settings_.BarNumber = int16FromText(box.text());
    } else {
        settings_.BarNumber = 32;
    }
    const int16_t gaps = mul16(settings_.ScaleW, settings_.BarNumber);
    module_.BarWidth = div32(sub32(picTop_->scaleWidth(), gaps), settings_.BarNumber);
}

void frmConfig::applyPeakPause(TextBox& box) {
    const std::string text = box.text();
    if (text.empty() || doubleFromText(text) < 0) {
        box.setText("6");
    }
    settings_.PeakInteval = int16FromText(box.text());
}

void frmConfig::resetTextBoxes() {
    struct Resetting {
        bool& flag;
        explicit Resetting(bool& f) : flag(f) { flag = true; }
        ~Resetting() { flag = false; }
    } resetting(resetting_);
    const char* const texts[] = {"32", "1", "1", "50", "6"};
    for (int32_t i = 0; i < 5; ++i) {
        txtSpectrum_[i].setText(texts[i]);
    }
}

}  // namespace zv::spectrum
