#pragma once

#include "platform/device_context.h"
#include "shared/plugin_class.h"

namespace zv {

class Spectrum : public Plugin {
  public:
    static const ClassInfo& classInfo();

    void drawVis(DeviceContext& hDc, ArrayView<float>& Indata, float& Height, float& Width);
    void doConfig();
    // The square root; InvalidArgument for a negative num.
    double Sqrt(double num);
};

}  // namespace zv
