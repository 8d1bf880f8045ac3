#include "bars/scope.h"

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "bars/engine_class.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/four_floats.h"
#include "core/numeric.h"

namespace zv {

namespace {
void weigh(const ArrayView<float>& data) {
    equalizeLogarithmically(data);
}

// The rows the lines of bins 0 to `last` reach: the root of each value's magnitude over
// `divisor`, up from `height`. They are worked out in one pass ahead of the drawing, so that
// the roots overlap one another instead of each waiting for the line before. The pass ends
// at the first bin that fails, keeping its error for when the bins before it are drawn; the
// values' own bounds end it before the rows run out.
struct BinRows {
    std::array<int16_t, FftCore::size> rows;
    int16_t count = 0;
    std::exception_ptr failure;

    BinRows(const ArrayView<float>& values, double divisor, float height, int16_t last) {
        fourAtATime(values, divisor, height, last);
        try {
            for (; count <= last; count = add16(count, 1)) {
                const float value = values[count];
                rows[static_cast<size_t>(count)] =
                    toInt16(height - checkedSqrt(std::fabs(double{value}) / divisor));
            }
        } catch (const RuntimeError&) {
            failure = std::current_exception();
        }
    }

    // The rows of whole groups of four present bins, in the same correctly rounded double
    // operations, for as long as every row of a group lies strictly inside the 16-bit
    // conversion's range: a NaN root or a row beyond it stops the groups, leaving the bin to
    // the checked pass, which fails there as it must.
    void fourAtATime(const ArrayView<float>& values, double divisor, float height, int16_t last) {
        const __m128d over = _mm_set1_pd(divisor), from = _mm_set1_pd(double{height});
        const __m128d lowest = _mm_set1_pd(-32768.5), highest = _mm_set1_pd(32767.5);
        const auto row = [&](__m128 floats) {
            const __m128d r = _mm_sub_pd(from, _mm_sqrt_pd(_mm_div_pd(_mm_cvtps_pd(floats), over)));
            const int inside =
                _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(r, lowest), _mm_cmplt_pd(r, highest)));
            return std::pair{r, inside == 3};
        };
        for (; count + 3 <= last && values.contains(count) && values.contains(count + 3);
             count = static_cast<int16_t>(count + 4)) {
            const __m128 v = magnitudes(_mm_loadu_ps(&values[count]));
            const auto [low, lowInside] = row(v);
            const auto [high, highInside] = row(_mm_movehl_ps(v, v));
            if (!(lowInside && highInside)) {
                return;
            }
            const __m128i rows32 = _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&rows[static_cast<size_t>(count)]),
                             _mm_packs_epi32(rows32, rows32));
        }
    }
    // Fails the frame with the error of the bin that ended the pass, if one did.
    void failIfCut() const {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};
}  // namespace

const ClassInfo& Scope::classInfo() {
    static const ClassInfo info = fftEngineClass<Scope>(
        {"Scope", "Bars.Scope", "_Scope", "{91BD02BC-541D-4640-805F-5A14D421812D}",
         "{C8396A87-4579-46A4-97B4-E9D6BFAB49A3}"},
        {"InData"});
    return info;
}

Scope::Scope() : EqualizingEngine(&weigh) {}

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
        for (int16_t i = 0; i < peaks.count; ++i) {
            hdc.LineTo(i, peaks.rows[static_cast<size_t>(i)]);
            peak[i] = toFloat(peak[i] - peak[i] * 0.1);
        }
        peaks.failIfCut();
    }
    // Every level line is drawn in the same colour, so one pen serves them all.
    const ScopedPen line(hdc, rgb(255, 128, 0));
    const BinRows levels(level, 2, height, last);
    for (int16_t i = 0; i < levels.count; ++i) {
        hdc.MoveToEx(i, bottom);
        hdc.LineTo(i, levels.rows[static_cast<size_t>(i)]);
        level[i] = toFloat(level[i] - level[i] * 0.5);
    }
    if (levels.failure) {
        // The failing bin's line had been started.
        hdc.MoveToEx(levels.count, bottom);
    }
    levels.failIfCut();
}

}  // namespace zv
