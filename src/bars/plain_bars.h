#pragma once

#include "bars/bin_tracks.h"
#include "bars/fft_engine.h"
#include "platform/device_context.h"

namespace zv {

// 31 sea-green bars on an 8-pixel pitch, each with a two-pixel cap coloured by its height.
class PlainBars : public FftEngine {
  public:
    static const ClassInfo& classInfo();

    void Equalize(ArrayView<float>& InData, float& Max);
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

  private:
    void drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width);

    BinTracks bins_;
};

}  // namespace zv
