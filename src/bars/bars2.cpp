#include "bars/bars2.h"

#include <cmath>

#include "bars/engine_class.h"
#include "bars/owned_object.h"
#include "bars/scoped_pen.h"
#include "bars/spectrum_shaping.h"
#include "core/colour.h"
#include "core/numeric.h"
#include "core/worked_out_ahead.h"
#include "platform/raster/known_surface.h"

namespace zv {

namespace {

void weigh(const ArrayView<float>& data) {
    equalize(data, HyperbolicWeight{50, 2.1}, OnElementFailure::Skip);
}

// A horizontal line of three pixels from (left, row), the end point left unpainted.
template <class Surface>
void dash(Surface& hdc, int32_t left, int32_t row) {
    hdc.MoveToEx(left, row);
    hdc.LineTo(left + 3, row);
}

// The rows of a column's dashes, middle + offset - r for offsets that are multiples of three,
// as toInt32 rounds them. Every column has the same ones, thousands a frame. A middle that is
// a whole number far from the ends of the range, as for an even height, makes each sum exact
// and its own rounding; one half-way between two such numbers, as for an odd height, makes
// each sum exact and half-way, which rounds to the even one of its neighbours. Those rows are
// plain: they need no conversion.
class DashRows {
  public:
    explicit DashRows(double middle)
        : middle_(middle),
          plain_(std::fabs(middle) < 0x1p30 && middle * 2 == std::floor(middle * 2)),
          // Half-way sums come out even when the last bit is cleared from one above them.
          plainBase_(plain_ ? static_cast<int32_t>(std::ceil(middle)) : 0),
          plainMask_(plain_ && middle != std::floor(middle) ? ~int32_t{1} : ~int32_t{0}) {}

    bool plain() const { return plain_; }
    int32_t at(int32_t offset, int32_t r) const {
        return plain_ ? plainAt(offset - r) : toInt32(middle_ + offset - r);
    }
    // The row of middle + n for plain rows and |n| < 2^30.
    int32_t plainAt(int32_t n) const { return (plainBase_ + n) & plainMask_; }

  private:
    double middle_;
    bool plain_;
    int32_t plainBase_;
    int32_t plainMask_;
};

// A column's segments 0 to top at `left`, each the dashes at offset `direction` 3 j and r = 0, 1,
// a MoveToEx and a LineTo each.
template <class Surface>
void drawSegments(Surface& hdc, int32_t left, const DashRows& rows, int16_t top,
                  int32_t direction) {
    for (int16_t j = 0; j <= top; j = add16(j, 1)) {
        for (int r = 0; r <= 1; ++r) {
            dash(hdc, left, rows.at(direction * mul16(3, j), r));
        }
    }
}

// Where 3 top fits in 16 bits, no step of the loop above can fail.
constexpr int16_t maxUncheckedTop = 32767 / 3;

// On a raster surface, plain rows of segments that cannot fail are painted as rows of one
// span, the pen then put where the last dash leaves it; the rest take the calls above.
void drawSegments(RasterSurface& surface, int32_t left, const DashRows& rows, int16_t top,
                  int32_t direction) {
    if (!rows.plain() || top > maxUncheckedTop) {
        drawSegments<RasterSurface>(surface, left, rows, top, direction);
        return;
    }
    const RowPainter painter = surface.rowPainter(left, left + 3);
    const int32_t step = 3 * direction;
    for (int32_t offset = 0, j = 0; j <= top; ++j, offset += step) {
        painter.paint(rows.plainAt(offset));
        painter.paint(rows.plainAt(offset - 1));
    }
    surface.MoveToEx(left + 3, rows.plainAt(step * top - 1));
}

}  // namespace

const ClassInfo& Bars2::classInfo() {
    static const ClassInfo info = fftEngineClass<Bars2>(
        {"Bars2", "Bars.Bars2", "_Bars2", "{33A7C857-C1D7-4469-9EA8-8E117BF7DEA2}",
         "{E43FD317-5398-4B16-A35D-1B667B583F3D}"},
        {"InData"});
    return info;
}

Bars2::Bars2() : EqualizingEngine(&weigh) {}

// No handler here: a failure ends the call and reaches the host.
void Bars2::drawVis(DeviceContext& hdc, ArrayView<int16_t>& DrawData, float& Height, float& Width) {
    const int16_t last = toInt16(Width / 4.0);
    const ArrayView<float> level(SampleLevel), peak(SamplePeak);
    for (int32_t i = 0; i <= 1023; ++i) {
        if (level[i] < DrawData[i]) {
            level[i] = DrawData[i];
        }
        if (peak[i] < level[i]) {
            peak[i] = toFloat(level[i] * 1.2);
        }
    }
    // Tens of thousands of dashes a frame: on a known surface they cost no call each.
    withKnownSurface(hdc, [&](auto& surface) {
        drawPeakMarks(surface, last, Height);
        drawColumns(surface, last, Height);
    });
}

// The pens of the marks and of the columns are made once for the frame and selected in
// turn. A column's x, 4 i, is a whole number, so its dashes' ends need no rounding.
template <class Surface>
void Bars2::drawPeakMarks(Surface& hdc, int16_t last, float height) {
    const ArrayView<float> peak(SamplePeak);
    const OwnedObject above = solidPen(hdc, rgb(240, 240, 255));
    const OwnedObject below = solidPen(hdc, rgb(80, 90, 100));
    PenSelection pens(hdc, above.get());
    for (int16_t i = 0; i <= last; i = add16(i, 1)) {
        const float v = toFloat(checkedSqrt(std::fabs(double{peak[i]})));
        const int32_t left = mul16(4, i);
        pens.select(above.get());
        dash(hdc, left, toInt32(toFloat((double{height} - v) / 2)));
        pens.select(below.get());
        dash(hdc, left, toInt32(toFloat((double{v} + height) / 2)));
        peak[i] = toFloat(peak[i] - peak[i] * 0.05);
    }
}

template <class Surface>
void Bars2::drawColumns(Surface& hdc, int16_t last, float height) {
    const ArrayView<float> level(SampleLevel);
    const double middle = height / 2.0;
    const DashRows rows(middle);
    const OwnedObject stack = solidPen(hdc, rgb(123, 169, 220));
    const OwnedObject reflection = solidPen(hdc, rgb(27, 37, 72));
    PenSelection pens(hdc, stack.get());
    // The tops first, each column's root and division overlapping the others'; `level` holds
    // FftCore::size values, and a column past them fails there.
    const WorkedOutAhead<int16_t, FftCore::size> tops(last, [&](int32_t i) {
        const float v = toFloat(checkedSqrt(std::fabs(double{level[i]})));
        const float y = toFloat((double{height} - v) / 2);
        return toInt16(std::fabs(y - middle) / 3);
    });
    for (int16_t i = 0; i <= last; i = add16(i, 1)) {
        const int16_t top = tops.at(i);
        // Only beyond the values' bounds, where the tops end first, could this fail.
        const int32_t left = mul16(4, i);
        pens.select(stack.get());
        drawSegments(hdc, left, rows, top, -1);
        // The reflection's first segment covers the stack's first one.
        pens.select(reflection.get());
        drawSegments(hdc, left, rows, top, 1);
        level[i] = toFloat(level[i] - level[i] * 0.1);
    }
}

}  // namespace zv
