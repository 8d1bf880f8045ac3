#pragma once

#include "bars/bin_tracks.h"
#include "bars/equalizing_engine.h"
#include "platform/device_context.h"

namespace zv {

// Every bin as a pixel column: a dark-red trace joining the peaks and orange lines rising
// to the levels.
class Scope : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    Scope();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

  private:
    void drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height);

    BinTracks bins_;
};

}  // namespace zv
