#pragma once

#include <cstdint>

#include "platform/toolkit/control_array.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/per_thread_dialog.h"
#include "spectrum/spectrum_settings.h"
#include "spectrum/spectrum_strips.h"

namespace zv {
namespace spectrum {

// The analyser's settings dialog. Every control writes its field of this thread's record
// the moment it changes; the settings reach the file when the dialog is unloaded and once
// more when it is finally destroyed. It also owns the surfaces the renderer copies its
// colours from, so it stays loaded, hidden, while any Spectrum object lives on the thread.
class frmConfig final : public Dialog {
  public:
    frmConfig();

    // The controls, loading the dialog first when it is not loaded.
    PictureSurface& picSpectrum();
    SpectrumStrips strips();
    ComboBox& cboSpec(int32_t index);
    OptionButton& optFillMode(int32_t index);
    CheckBox& chkSpectrum(int32_t index);
    TextBox& txtSpectrum(int32_t index);
    Label& lblSpectrum(int32_t index);
    ScrollBar& hscZoom();
    Label& lblZoom();
    Button& cmdOk();

  private:
    void build(DialogWindow& window) override;
    void onLoad() override;
    void onUnload() override;
    void onFinalDestruction() override;

    // Gives the box the platform's digits-only input style, or takes it away.
    void SetNumber(TextBox& box, bool on);
    void showZoom();

    void cboSpecClick(int32_t index);
    void chkSpectrumMouseUp(int32_t index);
    void txtSpectrumChange(int32_t index);
    void applyTextRule(int32_t index);
    void applyBarCount(TextBox& box);
    void applyPeakPause(TextBox& box);
    void resetTextBoxes();
    void lblSpectrumClick(int32_t index);

    SpectrumModule& module_;
    SpectrumSettings& settings_;
    bool resetting_ = false;

    PictureSurface* picSpectrum_ = nullptr;
    PictureSurface* picTop_ = nullptr;
    PictureSurface* picMiddle_ = nullptr;
    PictureSurface* picBottom_ = nullptr;
    PictureSurface* picPeak_ = nullptr;
    ControlArray<ComboBox> cboSpec_;
    ControlArray<OptionButton> optFillMode_;
    ControlArray<CheckBox> chkSpectrum_;
    ControlArray<TextBox> txtSpectrum_;
    ControlArray<Label> lblSpectrum_;
    ScrollBar* hscZoom_ = nullptr;
    Label* lblZoom_ = nullptr;
    Button* cmdOk_ = nullptr;
    ColourPicker* cdloColor_ = nullptr;
};

}  // namespace spectrum

// The dialog of the calling thread.
using SpectrumDialog = PerThreadDialog<spectrum::frmConfig>;

}  // namespace zv
