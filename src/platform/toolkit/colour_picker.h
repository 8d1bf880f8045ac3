#pragma once

#include <cstdint>
#include <string>

#include "core/colour.h"
#include "platform/toolkit/control.h"

namespace zv {

// The flag that makes the picker start from its current colour.
constexpr int32_t CC_RGBINIT = 1;

// The platform's colour chooser; no visible control in the window. A new picker holds black.
class ColourPicker : public Control {
  public:
    virtual std::string dialogTitle() const = 0;
    virtual void setDialogTitle(std::string title) = 0;
    virtual int32_t flags() const = 0;
    virtual void setFlags(int32_t flags) = 0;
    virtual bool cancelError() const = 0;
    virtual void setCancelError(bool on) = 0;

    // The colour last confirmed (or set).
    virtual Colour color() const = 0;
    virtual void setColor(Colour colour) = 0;

    // Runs the chooser modally. Confirming sets the colour; cancelling keeps it and, with
    // cancel reporting on, fails with the cancel error (32755).
    virtual void showColor() = 0;
};

}  // namespace zv
