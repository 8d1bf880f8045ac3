#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/colour.h"
#include "platform/toolkit/toolkit.h"

namespace zv {

// What a colour picker shows the user when it opens.
struct ColourRequest {
    std::string title;
    int32_t flags = 0;
    // The picker's current colour with CC_RGBINIT among the flags, black without.
    Colour start = 0;
};

// The user's answer to a colour picker: a colour to confirm, or nothing to cancel.
using ColourAnswer = std::function<std::optional<Colour>(const ColourRequest&)>;

// Windows and controls without a screen: picture surfaces are raster images, and the user
// is whoever calls OffscreenUser.
class OffscreenToolkit final : public Toolkit {
  public:
    std::unique_ptr<DialogWindow> createWindow(const WindowDesign& design) override;
    void initCommonControls() override {}

    // Who answers the colour pickers of this toolkit's windows; with nobody, every picker is
    // cancelled. All threads share it, so set it while no picker can be open.
    void answerColourPickers(ColourAnswer answer) { answer_ = std::move(answer); }
    std::optional<Colour> askColour(const ColourRequest& request) const;

  private:
    ColourAnswer answer_;
};

// The off-screen toolkit of the process, the default choice.
OffscreenToolkit& offscreenToolkit();

}  // namespace zv
