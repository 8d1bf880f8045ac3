#pragma once

#include <string>
#include <vector>

#include "platform/win32/toolkit/win32_child.h"

namespace zv {

// A drop-down list: a COMBOBOX window whose entries can be picked but not edited.
class Win32ComboBox final : public Win32Control<ComboBox> {
  public:
    Win32ComboBox(const ControlDesign& design, HWND parent, HFONT font,
                  const std::vector<std::string>& items);

    int32_t listCount() const override;
    std::string list(int32_t position) const override;
    int32_t listIndex() const override;
    void setListIndex(int32_t position) override;

  private:
    void command(WORD code) override;
};

}  // namespace zv
