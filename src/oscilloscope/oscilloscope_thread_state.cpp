/*
 * Hands out one settings state and one dialog per calling thread, so objects on the same thread
 * share them and other threads have their own.
 */
#include "oscilloscope/oscilloscope_thread_state.h"

#include "oscilloscope/frm_config.h"
#include "platform/toolkit/per_thread_dialog.h"
#include "platform/toolkit/thread_state.h"

namespace zv {

OscilloscopeThreadState& oscilloscopeThreadState() {
    return PerThread<OscilloscopeThreadState>::get();
}

oscilloscope::frmConfig& oscilloscopeDialog() {
    // Called only for its effect: the state must exist before the dialog does.
    oscilloscopeThreadState();
    return PerThreadDialog<oscilloscope::frmConfig>::touch();
}

DialogWindow* loadedOscilloscopeDialog() {
    return PerThreadDialog<oscilloscope::frmConfig>::loadedWindow();
}

void unloadOscilloscopeDialog() {
    PerThreadDialog<oscilloscope::frmConfig>::unload();
}

}  // namespace zv
