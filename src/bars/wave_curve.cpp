/*
 * Prepares one curve's constants for the inline at() and works out the points that at() cannot
 * settle. The constructor keeps a reference to the phase, which must outlive the curve.
 */
#include "bars/wave_curve.h"

#include <cmath>
#include <cstdlib>

#include "bars/wave_point.h"

namespace zv {

WaveCurve::WaveCurve(const WaveAngles::Phase& phase, float amplitude, int32_t r, float height,
                     int16_t last)
    : phase_(phase),
      amplitude_(amplitude),
      r_(r),
      halfHeight_(height / 2.0),
      bySin_(_mm_set_pd(r_ * phase.cos - 50 * phase.sin, amplitude_ * phase.cos)),
      byCos_(_mm_set_pd(r_ * phase.sin + 50 * phase.cos, amplitude_ * phase.sin)),
      centre_(_mm_set_pd(halfHeight_, 0)) {
    const double xMagnitude = std::fabs(amplitude_) + std::abs(last);
    const double yMagnitude = std::fabs(r_) + 100 + std::fabs(halfHeight_);
    // _mm_set_pd takes the high half first, so y comes before x. With |amplitude| = 100 and last =
    // 1000 the x limit is 0.5 - 1100 / 4194304, about 0.49974.
    settled_ = _mm_set_pd(0.5 - yMagnitude * 0x1p-22, 0.5 - xMagnitude * 0x1p-22);
}

WaveCurve::Vertex WaveCurve::exactly(const WaveAngles::Column& column) const {
    const WavePoint p(WaveAngles::theta(column.x), column, phase_);
    const float s = p.sinTimes(r_);
    const float yc = p.cosTimesPlus(50, halfHeight_);
    const float xo = p.sinTimes(amplitude_);
    return {toInt32(column.x + double{xo}), toInt32(double{s} + yc + column.offset)};
}

}  // namespace zv
