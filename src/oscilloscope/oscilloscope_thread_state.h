#pragma once

#include <string>

#include "oscilloscope/oscilloscope_settings.h"

namespace zv {

class DialogWindow;

namespace oscilloscope {
class frmConfig;
}

// What the oscilloscope objects of one thread share: the settings and the file they were
// last read from, where the dialog saves them.
struct OscilloscopeThreadState {
    OscilloscopeSettings settings;
    std::string iniFile;
};

// The calling thread's state, created on first use.
OscilloscopeThreadState& oscilloscopeThreadState();

// The calling thread's settings dialog, loaded (hidden when it had to be loaded). Creates the
// thread's state first, so that the dialog, destroyed after it, can still save it.
oscilloscope::frmConfig& oscilloscopeDialog();

// The window of the calling thread's dialog while it is loaded, null otherwise; loads
// nothing.
DialogWindow* loadedOscilloscopeDialog();

// Unloads the calling thread's dialog if it is loaded.
void unloadOscilloscopeDialog();

}  // namespace zv
