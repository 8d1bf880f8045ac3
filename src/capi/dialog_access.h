#pragma once

// How the dialog functions of the C interface reach an object's dialog.

#include <cstdint>

#include "capi/capi_object.h"
#include "platform/offscreen/offscreen_window.h"

namespace zv::capi {

// Whether the object's class has a settings dialog; a null object is an invalid argument.
bool hasDialog(const zv_object* object);

// The thread's loaded dialog window of the object's class, null when it is not loaded. The
// libraries run their dialogs on the window-less toolkit; any other is an internal failure.
OffscreenWindow* loadedWindow(const zv_object* object);

}  // namespace zv::capi
