#pragma once

#include "com/win32_headers.h"
#include "shared/plugin_class.h"

namespace zv::com {

// The automation type of a parameter as declared: a device context travels as its 32-bit
// handle, an array as a SAFEARRAY of its elements. Without VT_BYREF.
VARTYPE variantType(const ParamInfo& param);

// The automation type of a method's result; VT_EMPTY for none.
VARTYPE variantType(const MethodInfo& method);

}  // namespace zv::com
