#pragma once

#include "platform/device_context.h"
#include "shared/plugin_class.h"

namespace zv {

class LEDBars : public Plugin {
  public:
    static const ClassInfo& classInfo();

    void DrawRect(DeviceContext& hdc, int32_t lngLeft, int32_t lngTop, int32_t lngRight,
                  int32_t lngBottom, int32_t lngColor);
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& intSamples, float& Height, float& Width);
};

}  // namespace zv
