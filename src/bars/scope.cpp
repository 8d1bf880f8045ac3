#include "bars/scope.h"

#include <emmintrin.h>

#include "bars/bin_rows.h"
#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"
#include "platform/raster/known_surface.h"

namespace zv {

namespace {

// Each value of the bins drawn, less `share` of itself, as a float, when the drawing ends
// however it ends (a failing line leaves the bins before it decayed), four bins at a time.
// The values of drawn bins had finite rows, so they are finite, and each shrinks: no store
// can fail.
class DecayOfDrawn {
  public:
    DecayOfDrawn(const ArrayView<float>& values, double share) : values_(values), share_(share) {}
    DecayOfDrawn(const DecayOfDrawn&) = delete;
    DecayOfDrawn& operator=(const DecayOfDrawn&) = delete;
    ~DecayOfDrawn() {
        const __m128d share = _mm_set1_pd(share_);
        const auto decayed = [&](__m128 v) {
            const __m128d d = _mm_cvtps_pd(v);
            return _mm_cvtpd_ps(_mm_sub_pd(d, _mm_mul_pd(d, share)));
        };
        float* values = values_.data();
        int16_t i = 0;
        for (; i + 4 <= drawn; i = static_cast<int16_t>(i + 4)) {
            const __m128 v = _mm_loadu_ps(values + i);
            _mm_storeu_ps(values + i, _mm_movelh_ps(decayed(v), decayed(_mm_movehl_ps(v, v))));
        }
        for (; i < drawn; ++i) {
            values[i] = static_cast<float>(values[i] - values[i] * share_);
        }
    }

    int16_t drawn = 0;

  private:
    ArrayView<float> values_;
    double share_;
};

// The peak trace, from the pen at `bottom` of column 0 through each bin's row, counting the
// bins reached in `drawn`.
void drawPeakTrace(DeviceContext& hdc, int32_t, const BinRows& peaks, int16_t& drawn) {
    for (; drawn < peaks.count; ++drawn) {
        hdc.LineTo(drawn, peaks.rows[static_cast<size_t>(drawn)]);
    }
}

// On a surface that takes them all at once, in one pass over the rows.
void drawPeakTrace(RasterSurface& hdc, int32_t bottom, const BinRows& peaks, int16_t& drawn) {
    hdc.drawTraceFrom(bottom, peaks.rows.data(), peaks.count);
    drawn = peaks.count;
}

// The level lines, each from `bottom` to its bin's row, counting those drawn in `drawn`.
void drawLevelLines(DeviceContext& hdc, int32_t bottom, const BinRows& levels, int16_t& drawn) {
    for (; drawn < levels.count; ++drawn) {
        hdc.MoveToEx(drawn, bottom);
        hdc.LineTo(drawn, levels.rows[static_cast<size_t>(drawn)]);
    }
}

// On a surface that takes them all at once, in one pass over the rows.
void drawLevelLines(RasterSurface& hdc, int32_t bottom, const BinRows& levels, int16_t& drawn) {
    hdc.drawColumnsFrom(bottom, levels.rows.data(), levels.count);
    drawn = levels.count;
}

}  // namespace

const ClassInfo& Scope::classInfo() {
    static const ClassInfo info = fftEngineClass<Scope>(
        {"Scope", "Bars.Scope", "_Scope", "{91BD02BC-541D-4640-805F-5A14D421812D}",
         "{C8396A87-4579-46A4-97B4-E9D6BFAB49A3}"},
        {"InData"});
    return info;
}

Scope::Scope() : EqualizingEngine(&equalizeLogarithmically) {}

void Scope::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float&) {
    try {
        drawFrame(hdc, DrawData, Height);
    } catch (const RuntimeError&) {
        // A failing frame ends quietly; what is drawn stays.
    }
}

void Scope::drawFrame(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float height) {
    ArrayView<float> spectrum = bins_.spectrum();
    FFTAudio(DrawData, spectrum);
    bins_.trackAll();

    const ArrayView<float> level = bins_.level(), peak = bins_.peak();
    const int32_t bottom = toInt32(height);
    int16_t last = 0;
    {
        const ScopedPen trace(hdc, rgb(128, 0, 0));
        hdc.MoveToEx(0, bottom);
        // A block too long for the 16-bit counter fails here, with the trace started.
        last = toInt16(DrawData.upperBound());
        const BinRows peaks(peak, 1.5, height, last);
        {
            DecayOfDrawn decay(peak, 0.1);
            withKnownSurface(
                hdc, [&](auto& surface) { drawPeakTrace(surface, bottom, peaks, decay.drawn); });
        }
        peaks.failIfCut();
    }
    // Every level line is drawn in the same colour, so one pen serves them all.
    const ScopedPen line(hdc, rgb(255, 128, 0));
    const BinRows levels(level, 2, height, last);
    {
        DecayOfDrawn decay(level, 0.5);
        withKnownSurface(
            hdc, [&](auto& surface) { drawLevelLines(surface, bottom, levels, decay.drawn); });
    }
    if (levels.failure) {
        // The failing bin's line had been started.
        hdc.MoveToEx(levels.count, bottom);
    }
    levels.failIfCut();
}

}  // namespace zv
