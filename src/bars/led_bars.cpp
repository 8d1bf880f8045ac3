/*
 * Turns a block of samples into 40 bar heights and paints them as solid rectangles. Each frame
 * sets the bar width, then measure() lowers the old levels and fills a scaled spectrum, and
 * gatherBands() raises the levels the new sound exceeds. That order gives bars that jump up at
 * once and sink gradually. The levels and the transform object belong to the engine, while the bar
 * width is shared by all engines on the thread.
 */
#include "bars/led_bars.h"

#include <algorithm>

#include "bars/solid_fill.h"
#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {

namespace {

thread_local int32_t LedBarWidth = 0;

// 0.5 * (1 - cos(a * 2pi / b)), with 2pi as the nearest single-precision value.
float HannWeight(float a, int32_t b) {
    // The weight runs from 0 at a = 0 up to 1 at a = b / 2 and back to 0 at a = b.
    constexpr double singleTwoPi = static_cast<double>(6.2831855f);
    return toFloat(0.5 * (1 - elementary::cos(a * singleTwoPi / b)));
}

int32_t MinLong(int32_t a, int32_t b) {
    return a < b ? a : b;
}
int32_t MaxLong(int32_t a, int32_t b) {
    return a > b ? a : b;
}

}  // namespace

int32_t ledBarWidth() {
    return LedBarWidth;
}

const ClassInfo& LEDBars::classInfo() {
    static const ClassInfo info{
        "LEDBars",
        "Bars.LEDBars",
        "_LEDBars",
        "{F9F1A753-AB1C-4F10-9FD2-013217874B46}",
        "{5C9F17F2-531D-4862-8497-FFFE90BB6CE8}",
        &create<LEDBars>,
        {
            method<&LEDBars::DrawRect>(
                "DrawRect", 0x60030000,
                {"hdc", "lngLeft", "lngTop", "lngRight", "lngBottom", "lngColor"}),
            method<&LEDBars::drawVis>("drawVis", 0x60030001,
                                      {"hdc", "intSamples", "Height", "Width"}),
        }};
    return info;
}

void LEDBars::DrawRect(DeviceContext* hdc, int32_t lngLeft, int32_t lngTop, int32_t lngRight,
                       int32_t lngBottom, int32_t lngColor) {
    fillSolid(*hdc, {lngLeft, lngTop, lngRight, lngBottom}, static_cast<Colour>(lngColor));
}

void LEDBars::drawVis(DeviceContext& hdc, ArrayView<int16_t>& intSamples, float& Height,
                      float& Width) {
    // A width of 400 gives 8. This is stored before the length check, so a block that is too short
    // still updates the width but leaves the levels undecayed.
    LedBarWidth = toInt32(double{Width} * 0.82 / barCount);
    if (intSamples.upperBound() < 1023) {
        return;  // too few samples: this frame draws nothing
    }
    std::array<float, 1024> spectrum{};
    measure(intSamples, spectrum);
    gatherBands(spectrum);

    const double height = Height;
    const int32_t g = LedBarWidth;
    for (int32_t l = 0; l < barCount; ++l) {
        // Bars are one pixel apart: with a width of 8, bar 3 spans 29 to 37.
        const int32_t left = add32(mul32(add32(g, 1), l), 2);
        const int32_t right = add32(add32(mul32(add32(g, 1), l), g), 2);
        // The top stays at 1 or below it on the surface. At height 100, a level of 0.25 gives 74,
        // a full level gives 1, and level 0 gives 99, the same as the bottom.
        const int32_t top =
            MaxLong(1, sub32(MinLong(toInt32(height), toInt32(height - height * BarLevel[l])), 1));
        const int32_t bottom = toInt32(height - 1);
        fillSolid(hdc, {left, top, right, bottom}, rgb(255, 0, 50));
    }
}

void LEDBars::measure(const ArrayView<int16_t>& samples, std::array<float, 1024>& spectrum) {
    // Created and configured on the first measured frame, then kept for later ones.
    if (!fourier_) {
        fourier_ = std::make_unique<clsFourier>();
        fourier_->setNumberOfSamples(1024);
        fourier_->setWithTimeWindow(1);
    }
    // The samples 0 to 1023 in one run; a view that lacks one fails at the first it lacks,
    // as reading them one by one would, after those before it went in.
    const int32_t held = samples.contains(0) ? std::min(1024, samples.upperBound() + 1) : 0;
    if (held > 0) {
        fourier_->setRealIns({&samples[0], static_cast<size_t>(held)});
    }
    if (held < 1024) {
        // The value is discarded; the read is there to raise the failure, and it does so before
        // any level has decayed.
        static_cast<void>(samples[held]);
    }
    for (double& level : BarLevel) {
        // A full bar with no new sound reaches zero in 15 frames.
        level -= 0.07;
        if (level < 0) {
            level = 0;
        }
    }
    std::array<double, 513> magnitudes;
    fourier_->ComplexOuts(magnitudes);
    for (int32_t k = 0; k <= 512; ++k) {
        spectrum[k] = toFloat(magnitudes[static_cast<size_t>(k)] / 256 / 32767);
        // Clipping at 0.3 and then dividing by 0.3 makes 1 the largest value: 0.15 becomes 0.5,
        // and anything from 0.3 up becomes 1.
        if (spectrum[k] > 0.3f) {
            spectrum[k] = 0.3f;
        }
        spectrum[k] = toFloat(spectrum[k] / 0.3);
    }
}

void LEDBars::gatherBands(const std::array<float, 1024>& spectrum) {
    // The sum carries on from band to band: a strong low band lifts the ones after it.
    float bandSum = 0;
    // Each band takes four bins and skips the fifth: 4 to 7, then 9 to 12, up to 199 to 202 for
    // the last bar. Higher bins are not used.
    int32_t start = 4;
    for (int32_t i = 0; i < barCount; ++i) {
        for (int32_t bin = start; bin < start + 4; ++bin) {
            bandSum = toFloat(double{bandSum} + spectrum[bin]);
        }
        start += 5;
        // The factor lies between one third and two thirds, largest near the middle bars, so what
        // a band carries over shrinks with each later bar.
        bandSum = toFloat((double{HannWeight(static_cast<float>(i + 3), 43)} + 1) * bandSum / 3);
        if (static_cast<float>(BarLevel[i]) < bandSum) {
            BarLevel[i] = bandSum;
        }
        if (BarLevel[i] > 1) {
            BarLevel[i] = 1;
        }
    }
}

}  // namespace zv
