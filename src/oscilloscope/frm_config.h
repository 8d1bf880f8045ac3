#pragma once

#include <cstdint>

#include "oscilloscope/oscilloscope_thread_state.h"
#include "platform/toolkit/control_array.h"
#include "platform/toolkit/dialog.h"

namespace zv::oscilloscope {

// The oscilloscope's settings dialog "Zym_Scope", one per thread: every control writes its
// field of the thread's settings the moment it changes, and the window owns the colour
// strip `pic` the renderer copies from. The controls are reachable while the dialog is
// loaded.
class frmConfig final : public Dialog {
  public:
    frmConfig();

    PictureSurface& pic() const { return *pic_; }
    ComboBox& cboConfig() const { return *cboConfig_; }
    ComboBox& cboData() const { return *cboData_; }
    CheckBox& chkConfig() const { return *chkConfig_; }
    Label& lblOscilliscope(int32_t index) const { return lblOscilliscope_[index]; }
    Button& cmdOk() const { return *cmdOk_; }
    ColourPicker& cdloColor() const { return *cdloColor_; }

  private:
    void build(DialogWindow& window) override;
    void onLoad() override;
    void onUnload() override;
    void onFinalDestruction() override;

    void chooseColour(int32_t index);

    // Held from construction on: the final destruction saves it while the thread's state
    // goes away, and it was created before this dialog, so it is still there.
    OscilloscopeThreadState& state_;
    PictureSurface* pic_ = nullptr;
    ComboBox* cboConfig_ = nullptr;
    ComboBox* cboData_ = nullptr;
    CheckBox* chkConfig_ = nullptr;
    ControlArray<Label> lblOscilliscope_;
    Button* cmdOk_ = nullptr;
    ColourPicker* cdloColor_ = nullptr;
};

}  // namespace zv::oscilloscope
