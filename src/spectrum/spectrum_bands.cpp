#include "spectrum/spectrum_bands.h"

#include "core/numeric.h"

namespace zv {

void SpectrumBands::smooth(const ArrayView<float>& Indata) {
    for (int32_t i = 1; i <= 255; ++i) {
        BandInput[i] = Indata[i];
        // 40 + 10 i: the high bands carry less energy, so they are lifted linearly.
        const float v = toFloat((BandInput[i] + 0.25 * i * BandInput[i]) * 40);
        if (v > BandLevel[i]) {
            BandLevel[i] = v;
        } else {
            BandLevel[i] = toFloat(BandLevel[i] - 1.0);
        }
    }
}

int32_t SpectrumBands::barLevel(int32_t i, double zoom, float H) const {
    double sum = 0;
    for (int32_t k = i; k < i + 8; ++k) {
        sum += BandLevel.at(static_cast<size_t>(k));
    }
    int32_t level = toInt32(sum / 8 * zoom);
    // As numbers, not as floats: past 2^24 a float would round the level onto the height.
    if (level > static_cast<double>(H)) {
        level = toInt32(H);
    }
    // A band at rest swings between 0 and -1 from frame to frame; drawn as it stands, a
    // negative level would paint through negative-extent copies and make silence flicker.
    return level < 0 ? 0 : level;
}

}  // namespace zv
