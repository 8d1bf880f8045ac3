#pragma once

#include <array>

#include "bars/bin_tracks.h"
#include "bars/equalizing_engine.h"
#include "bars/wave_angles.h"
#include "platform/device_context.h"

namespace zv {

// 52 overlaid wave curves around the centre line, sized by every 20th bin, grey when their
// bin reaches a new high and darkening frame by frame; a shared phase keeps them moving.
class FrequencyWaves : public EqualizingEngine {
  public:
    static const ClassInfo& classInfo();

    FrequencyWaves();
    void drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width);

    float wavePhase() const { return WavePhase; }
    int32_t waveColor(int32_t bin) const { return WaveColor.at(bin); }

  private:
    void drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height, float width);
    // On the device context or, as withKnownSurface finds it, on a surface of a known type.
    template <class Surface>
    void DrawWave(Surface& hdc, float amplitude, int32_t colour, float width, float height);

    BinTracks bins_;
    std::array<int32_t, FftCore::size> WaveColor{};
    float WavePhase = 0;
    // Where WavePhase stands in the cycle of its values, 0 for the first.
    int32_t PhaseStep = 0;
    WaveAngles angles_;
};

}  // namespace zv
