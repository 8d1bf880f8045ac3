#pragma once

#include <string>
#include <vector>

#include "platform/offscreen/offscreen_control.h"
#include "platform/toolkit/combo_box.h"

namespace zv {

class OffscreenComboBox final : public OffscreenControl<ComboBox> {
  public:
    OffscreenComboBox(const ControlDesign& design, std::vector<std::string> items);

    int32_t listCount() const override;
    std::string list(int32_t position) const override;
    int32_t listIndex() const override { return listIndex_; }
    void setListIndex(int32_t position) override;

    // The user picks the entry at `position` of the open list.
    void userPick(int32_t position);

  private:
    std::vector<std::string> items_;
    int32_t listIndex_ = -1;
};

}  // namespace zv
