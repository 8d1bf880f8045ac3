#pragma once

#include "bars/bin_tracks.h"
#include "bars/equalizing_engine.h"
#include "platform/device_context.h"

namespace zv {

// One-pixel flames rising from the bottom edge, coloured by height, with a falling dot
// above each that marks its bin's peak.
class Fire : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    Fire();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

  private:
    void drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width);

    BinTracks bins_;
};

}  // namespace zv
