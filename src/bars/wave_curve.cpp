#include "bars/wave_curve.h"

#include <cstdlib>

namespace zv {

WaveCurve::WaveCurve(const WaveAngles::Phase& phase, float amplitude, int32_t r, float height,
                     int16_t last)
    : phase_(phase), amplitude_(amplitude), r_(r), halfHeight_(height / 2.0) {
    const double xMagnitude = std::fabs(amplitude_) + std::abs(last);
    const double yMagnitude = std::fabs(r_) + 100 + std::fabs(halfHeight_);
    xSettled_ = 0.5 - xMagnitude * 0x1p-22;
    ySettled_ = 0.5 - yMagnitude * 0x1p-22;
}

WaveCurve::Vertex WaveCurve::exactly(int16_t x, const WaveAngles::Column& column) const {
    const WavePoint p(column, phase_);
    const float s = p.sinTimes(r_);
    const float yc = p.cosTimesPlus(50, halfHeight_);
    const float xo = p.sinTimes(amplitude_);
    return {toInt32(x + double{xo}), toInt32(double{s} + yc + column.offset)};
}

}  // namespace zv
