#pragma once

// The Windows headers as the toolkit includes them. The toolkit's interfaces name some of
// their constants like the Windows macros (GWL_STYLE, ES_NUMBER, CC_RGBINIT), so they are
// read first: once the macros exist they would rewrite those declarations.

#include "platform/toolkit/dialog_window.h"

#include "platform/win32/gdi_device_context.h"

#include <commctrl.h>
#include <commdlg.h>
