#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/toolkit/control.h"
#include "platform/toolkit/event.h"

namespace zv {

// The index of a window's style word, and the style bit that makes a text box take typed
// digits only.
constexpr int32_t GWL_STYLE = -16;
constexpr int32_t ES_NUMBER = 0x2000;

// A one-line text box. Its maximum length (0 for none) limits typing only; the program may
// set any text.
class TextBox : public Control {
  public:
    virtual std::string text() const = 0;
    // Replaces the text and raises Change, also when the text is the same: every setting
    // runs the box's rule.
    virtual void setText(std::string text) = 0;
    virtual int32_t maxLength() const = 0;

    // The box's window words; only the style word (GWL_STYLE) is meaningful, and with its
    // ES_NUMBER bit on, typed characters other than digits are refused.
    virtual int32_t getWindowLong(int32_t which) const = 0;
    // Returns the previous word.
    virtual int32_t setWindowLong(int32_t which, int32_t value) = 0;
    // Redraws the box, as a changed style needs.
    virtual void refresh() = 0;

    void onChange(std::function<void(int32_t index)> handler) {
        change_.connect(std::move(handler));
    }

  protected:
    Event<int32_t> change_;
};

}  // namespace zv
