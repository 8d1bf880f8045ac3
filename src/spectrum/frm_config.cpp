#include "spectrum/frm_config.h"

#include "core/numeric.h"
#include "platform/toolkit/toolkit_choice.h"
#include "shared/setting_text.h"

namespace zv::spectrum {

frmConfig::frmConfig()
    : Dialog(activeToolkit(), {.caption = "Zym_Spectrum Plugin",
                               .clientWidth = 542,
                               .clientHeight = 352,
                               .toolWindow = true}),
      module_(spectrumModule()),
      settings_(module_.settings) {}

PictureSurface& frmConfig::picSpectrum() {
    load();
    return *picSpectrum_;
}

SpectrumStrips frmConfig::strips() {
    load();
    return {*picTop_, *picMiddle_, *picBottom_, *picPeak_};
}

ComboBox& frmConfig::cboSpec(int32_t index) {
    load();
    return cboSpec_[index];
}

OptionButton& frmConfig::optFillMode(int32_t index) {
    load();
    return optFillMode_[index];
}

CheckBox& frmConfig::chkSpectrum(int32_t index) {
    load();
    return chkSpectrum_[index];
}

TextBox& frmConfig::txtSpectrum(int32_t index) {
    load();
    return txtSpectrum_[index];
}

Label& frmConfig::lblSpectrum(int32_t index) {
    load();
    return lblSpectrum_[index];
}

ScrollBar& frmConfig::hscZoom() {
    load();
    return *hscZoom_;
}

Label& frmConfig::lblZoom() {
    load();
    return *lblZoom_;
}

Button& frmConfig::cmdOk() {
    load();
    return *cmdOk_;
}

// No recovery: a value a control refuses fails the load, and with it whatever created the
// dialog.
void frmConfig::onLoad() {
    SpectrumSettings& s = settings_;
    toolkit().initCommonControls();
    for (int32_t i = 0; i < 5; ++i) {
        SetNumber(txtSpectrum_[i], true);
    }

    // Setting the position the bar already holds raises no Change, so the label is set here
    // as well.
    hscZoom_->setValue(toInt32(s.Zoom * 10));
    showZoom();

    cboSpec_[0].setListIndex(s.DrawStyle);
    cboSpec_[1].setListIndex(s.PeakDraw);
    cboSpec_[2].setListIndex(s.PosX);
    cboSpec_[3].setListIndex(s.PosY);
    optFillMode_[s.FillMode].setValue(true);

    if (s.ShowBar != 0) {
        chkSpectrum_[0].setValue(checkTicked);
    }
    if (s.ShowPeak != 0) {
        chkSpectrum_[1].setValue(checkTicked);
    }
    if (s.PeakGradient != 0) {
        chkSpectrum_[2].setValue(checkTicked);
    }

    // Each text runs its box's rule, which may replace the setting. The lists come first, so
    // the bar count's rule sees the loaded PosX.
    txtSpectrum_[0].setText(textOf(s.BarNumber));
    txtSpectrum_[1].setText(textOf(s.ScaleW));
    txtSpectrum_[2].setText(textOf(s.PeakHeight));
    txtSpectrum_[3].setText(textOf(s.PeakInteval));
    txtSpectrum_[4].setText(textOf(s.PeakDrop));

    lblSpectrum_[0].setBackColor(static_cast<Colour>(s.LowColor));
    lblSpectrum_[1].setBackColor(static_cast<Colour>(s.MidColor));
    lblSpectrum_[2].setBackColor(static_cast<Colour>(s.HightColor));
    lblSpectrum_[3].setBackColor(static_cast<Colour>(s.PeakColor));
    picPeak_->setBackColor(static_cast<Colour>(s.PeakColor));
}

void frmConfig::onUnload() {
    SaveSpectrumSettings(settings_, module_.iniFile);
}

void frmConfig::onFinalDestruction() {
    SaveSpectrumSettings(settings_, module_.iniFile);
}

void frmConfig::SetNumber(TextBox& box, bool on) {
    const int32_t style = box.getWindowLong(GWL_STYLE);
    box.setWindowLong(GWL_STYLE, on ? style | ES_NUMBER : style & ~ES_NUMBER);
    box.refresh();
}

void frmConfig::showZoom() {
    lblZoom_->setCaption(doubleText(settings_.Zoom));
}

void frmConfig::cboSpecClick(int32_t index) {
    const auto position = static_cast<int16_t>(cboSpec_[index].listIndex());
    int16_t* const fields[] = {&settings_.DrawStyle, &settings_.PeakDraw, &settings_.PosX,
                               &settings_.PosY};
    *fields[index] = position;
}

// Only the mouse updates the setting: a box toggled from the keyboard keeps its old setting
// until the next release of a mouse button over it.
void frmConfig::chkSpectrumMouseUp(int32_t index) {
    const int16_t ticked = chkSpectrum_[index].value() == checkTicked ? -1 : 0;
    int16_t* const fields[] = {&settings_.ShowBar, &settings_.ShowPeak, &settings_.PeakGradient};
    *fields[index] = ticked;
}

}  // namespace zv::spectrum
