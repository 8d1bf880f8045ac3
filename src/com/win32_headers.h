#pragma once

// The Windows headers as the automation layer includes them. The drawing seam names its
// constants like the GDI macros, so it is read first: once the macros exist they would
// rewrite its declarations.

#include "platform/device_context.h"

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <wrl/client.h>
