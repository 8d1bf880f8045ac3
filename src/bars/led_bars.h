#pragma once

#include <array>
#include <memory>

#include "bars/cls_fourier.h"
#include "platform/device_context.h"
#include "shared/plugin_class.h"

namespace zv {

// 40 solid red bars standing on the bottom edge, from a windowed transform of the block.
class LEDBars : public Plugin {
  public:
    static const ClassInfo& classInfo();

    void DrawRect(DeviceContext* hdc, int32_t lngLeft, int32_t lngTop, int32_t lngRight,
                  int32_t lngBottom, int32_t lngColor);
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& intSamples, float& Height, float& Width);

  private:
    static constexpr int32_t barCount = 40;

    // Fills Spectrum[0..512] with the clipped, normalised magnitudes of the block.
    void measure(const ArrayView<int16_t>& samples, std::array<float, 1024>& spectrum);
    void gatherBands(const std::array<float, 1024>& spectrum);

    std::unique_ptr<clsFourier> fourier_;
    std::array<double, barCount> BarLevel{};
};

// The bar width of the thread's LEDBars objects, rewritten by every frame.
int32_t ledBarWidth();

}  // namespace zv
