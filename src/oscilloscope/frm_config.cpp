#include "oscilloscope/frm_config.h"

#include <array>

#include "core/numeric.h"
#include "oscilloscope/oscilloscope_strip.h"
#include "platform/toolkit/toolkit_choice.h"
#include "platform/toolkit/toolkit_errors.h"

namespace zv::oscilloscope {
namespace {

const Font tahoma{"Tahoma", 8.25};

// Rows no band covers show this; black, like the host's area before its first frame.
constexpr Colour stripBackground = 0x00000000;
// The panel behind the controls, in the usual desktop face colour.
constexpr Colour panelBackground = 0x00F0F0F0;

// The field each colour label edits, by the label's index.
constexpr std::array<int32_t OscilloscopeSettings::*, 3> labelColour = {
    &OscilloscopeSettings::Color1, &OscilloscopeSettings::Color2, &OscilloscopeSettings::Color3};

// A step of a colour choice that fails is skipped, and the choice goes on with the next.
template <class F>
void carryOn(F step) {
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

}  // namespace

frmConfig::frmConfig()
    : Dialog(activeToolkit(),
             {.caption = "Zym_Scope", .clientWidth = 335, .clientHeight = 204, .toolWindow = true}),
      state_(oscilloscopeThreadState()) {}

void frmConfig::build(DialogWindow& window) {
    // Added first, so it lies behind everything else.
    pic_ = &window.addPicture({.name = "pic", .width = 313, .height = 209}, stripBackground);
    pic_->onResize([this] { PaintOscilloscopeStrip(*pic_, state_.settings); });

    const Control* panel = &window.addPicture(
        {.name = "picOption", .left = 8, .top = 8, .width = 297, .height = 105}, panelBackground);
    window.addShape(
        {.name = "shpOption", .left = 2, .top = 0, .width = 297, .height = 97, .container = panel});
    window.addLabel({.name = "lblCap",
                     .index = 0,
                     .left = 16,
                     .top = 12,
                     .width = 51,
                     .height = 13,
                     .caption = "Draw Style",
                     .container = panel});
    cboConfig_ = &window.addComboBox({.name = "cboConfig",
                                      .left = 72,
                                      .top = 8,
                                      .width = 73,
                                      .height = 21,
                                      .font = tahoma,
                                      .container = panel},
                                     {"Dot", "Line", "Solid"});
    cboConfig_->onClick(
        [this](int32_t) { state_.settings.Style = narrow<int16_t>(cboConfig_->listIndex()); });
    window.addLabel({.name = "lblCap",
                     .index = 1,
                     .left = 16,
                     .top = 44,
                     .width = 48,
                     .height = 13,
                     .caption = "Draw Size",
                     .container = panel});
    cboData_ = &window.addComboBox({.name = "cboData",
                                    .left = 72,
                                    .top = 40,
                                    .width = 73,
                                    .height = 21,
                                    .font = tahoma,
                                    .container = panel},
                                   {"500", "1000", "2000", "4000"});
    cboData_->onClick(
        [this](int32_t) { state_.settings.Data = narrow<int16_t>(cboData_->listIndex()); });
    chkConfig_ = &window.addCheckBox({.name = "chkConfig",
                                      .left = 72,
                                      .top = 64,
                                      .width = 57,
                                      .height = 25,
                                      .caption = "Double",
                                      .font = tahoma,
                                      .container = panel});
    // Only a left click counts; the keyboard toggles the box without changing the setting.
    chkConfig_->onMouseUp([this](int32_t, int32_t button) {
        if (button == leftButton) {
            state_.settings.Double = chkConfig_->value() != checkClear ? -1 : 0;
        }
    });

    const char* const captions[] = {"LowColor", "MidColor", "HightColor"};
    for (const int32_t k : {2, 1, 0}) {
        Label& label = window.addLabel({.name = "lblOscilliscope",
                                        .index = k,
                                        .left = 168,
                                        .top = 8 + 24 * (2 - k),
                                        .width = 121,
                                        .height = 25,
                                        .caption = captions[k],
                                        .container = panel});
        label.onClick([this](int32_t index) { chooseColour(index); });
        lblOscilliscope_.add(label);
    }

    cmdOk_ = &window.addButton({.name = "cmdOk",
                                .left = 240,
                                .top = 120,
                                .width = 65,
                                .height = 25,
                                .caption = "Close",
                                .font = tahoma});
    // Closing only hides the window; the settings are written when it is unloaded.
    cmdOk_->onClick([this](int32_t) { hide(); });
    cdloColor_ = &window.addColourPicker({.name = "cdloColor"});
}

void frmConfig::onLoad() {
    const OscilloscopeSettings& settings = state_.settings;
    lblOscilliscope_[0].setBackColor(static_cast<Colour>(settings.Color1));
    lblOscilliscope_[1].setBackColor(static_cast<Colour>(settings.Color2));
    lblOscilliscope_[2].setBackColor(static_cast<Colour>(settings.Color3));
    // A false setting leaves the box as it was created.
    if (settings.Double == -1) {
        chkConfig_->setValue(checkTicked);
    }
    // A value beyond the lists fails the load, and with it the object's creation.
    cboConfig_->setListIndex(settings.Style);
    cboData_->setListIndex(settings.Data);
}

void frmConfig::onUnload() {
    SaveOscilloscopeSettings(state_.settings, state_.iniFile);
}

void frmConfig::onFinalDestruction() {
    SaveOscilloscopeSettings(state_.settings, state_.iniFile);
}

void frmConfig::chooseColour(int32_t index) {
    // The picker opens on the colour it gave last, whichever label asked for it.
    cdloColor_->setDialogTitle("Zym_Scope : Choice Color");
    cdloColor_->setFlags(CC_RGBINIT);
    cdloColor_->setCancelError(true);
    try {
        cdloColor_->showColor();
    } catch (const RuntimeError& e) {
        if (e.number() == cancelErrorNumber) {
            return;
        }
    }
    const Colour chosen = cdloColor_->color();
    carryOn([&] { lblOscilliscope_[index].setBackColor(chosen); });
    state_.settings.*labelColour[static_cast<size_t>(index)] = static_cast<int32_t>(chosen);
    carryOn([&] { PaintOscilloscopeStrip(*pic_, state_.settings); });
}

}  // namespace zv::oscilloscope
