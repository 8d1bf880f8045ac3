#pragma once

#include "platform/toolkit/control.h"

namespace zv {

// A rectangle outline, one pixel wide in the window's text colour, drawn on its container
// behind every windowed control. It has no window of its own and takes no input; what it
// needs of the dialog is where it stands.
class Shape : public Control {};

}  // namespace zv
