#pragma once

#include "bars/equalizing_engine.h"
#include "platform/device_context.h"

namespace zv {

class Peaks : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    Peaks();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);
};

}  // namespace zv
