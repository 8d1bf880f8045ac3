#pragma once

#include "com/win32_headers.h"

namespace zv::com {

// Registers every class of this library as an in-process server of the apartment model
// under its class and programmatic identifiers, and the embedded type library with the
// default interfaces for automation marshalling.
HRESULT registerServer();

// Removes what registerServer writes; what is already gone is no failure.
HRESULT unregisterServer();

}  // namespace zv::com
