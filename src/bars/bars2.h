#pragma once

#include <array>

#include "bars/equalizing_engine.h"
#include "platform/device_context.h"

namespace zv {

// Mirrored LED columns about the centre line from the raw samples' positive envelope, with
// slower peak marks above and below.
class Bars2 : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    Bars2();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

  private:
    // On the device context or, as withKnownSurface finds it, on a surface of a known type.
    template <class Surface>
    void drawPeakMarks(Surface& hdc, int16_t last, float height);
    template <class Surface>
    void drawColumns(Surface& hdc, int16_t last, float height);

    std::array<float, FftCore::size> SampleLevel{};
    std::array<float, FftCore::size> SamplePeak{};
};

}  // namespace zv
