#pragma once

#include <string>
#include <string_view>

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/text_box.h"

namespace zv {

// The caret stands at the end of the text; the user may select the whole text, which the
// next typed character or a backspace replaces.
class OffscreenTextBox final : public OffscreenControl<TextBox> {
  public:
    // A child window, visible, reached by the tab key, scrolling its text sideways.
    static constexpr int32_t initialStyle = 0x50010080;

    OffscreenTextBox(const ControlDesign& design, int32_t maxLength);

    std::string text() const override { return text_; }
    void setText(std::string text) override;
    int32_t maxLength() const override { return maxLength_; }
    int32_t getWindowLong(int32_t which) const override;
    int32_t setWindowLong(int32_t which, int32_t value) override;
    void refresh() override {}

    void userSelectAll() { selected_ = true; }
    // Whether the whole text is selected.
    bool selected() const { return selected_; }
    // Types `characters` one at a time, Change after each one taken. With ES_NUMBER on a
    // character other than a digit is refused, and so is one beyond the maximum length.
    void userType(std::string_view characters);
    // Deletes the selection, or else the character before the caret; Change if anything went.
    void userBackspace();

  private:
    std::string text_;
    int32_t maxLength_;
    int32_t style_ = initialStyle;
    bool selected_ = false;
};

}  // namespace zv
