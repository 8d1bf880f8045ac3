#pragma once

#include "platform/toolkit/toolkit.h"

namespace zv {

// The toolkit dialogs are created with, for the whole process. It is the off-screen toolkit
// until another is chosen; zv_offscreen defines these, as it holds that default.
Toolkit& activeToolkit();
// Chooses `toolkit` (null: the off-screen default again). Choose before any dialog exists;
// a dialog keeps the toolkit it was created with.
void chooseToolkit(Toolkit* toolkit);

}  // namespace zv
