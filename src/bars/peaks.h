#pragma once

#include "bars/bin_tracks.h"
#include "bars/equalizing_engine.h"
#include "platform/device_context.h"

namespace zv {

// 32 light-grey caps floating at the height of their bins' peaks.
class Peaks : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    Peaks();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

  private:
    void drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width);

    BinTracks bins_;
};

}  // namespace zv
