#pragma once

#include "platform/device_context.h"
#include "shared/plugin_class.h"

namespace zv {

class Oscillscope : public Plugin {
  public:
    static const ClassInfo& classInfo();

    void drawVis(DeviceContext& hDc, ArrayView<int16_t>& Indata, float& Height, float& Width);
    void doConfig();
    // num itself when it is not negative, else a 16-bit 0.
    Value OTrim(int32_t& num);
};

}  // namespace zv
