#include "bars/wave_curve.h"

#include <gtest/gtest.h>

#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {
namespace {

// Column x of a curve the long way: the correctly rounded sine and cosine of its angle, and
// every float stored as the curve's definition stores it.
WaveCurve::Vertex exactVertex(int16_t x, float phase, float amplitude, int32_t r, float height) {
    const float theta = WaveAngles::theta(x);
    const double angle = double{theta} + phase;
    const float s = toFloat(elementary::sin(angle) * r);
    const float yc = toFloat(elementary::cos(angle) * 50 + height / 2.0);
    const float xo = toFloat(elementary::sin(angle) * amplitude);
    const float yo = toFloat(elementary::cos(theta) * 50);
    return {toInt32(x + double{xo}), toInt32(double{s} + yc + yo)};
}

struct Shape {
    float amplitude;
    int32_t r;
    float height;
};

// Every phase of the cycle and every column of a full-HD curve, at ordinary sizes and at an
// amplitude so large that most points cannot settle from the approximation and go through
// the floats.
TEST(WaveCurve, EveryPointIsTheOneTheCorrectlyRoundedSineGives) {
    constexpr int16_t last = 1920;
    WaveAngles angles;
    const WaveAngles::Column* columns = angles.columns(last / 2 + 1);
    for (const Shape shape : {Shape{0, 0, 1080}, Shape{130.06f, 30, 100}, Shape{811.3f, 271, 1080},
                              Shape{2.5e6f, 417, 1080}}) {
        int32_t step = 0;
        float phase = 0;
        do {
            const WaveCurve curve(angles.phase(step), shape.amplitude, shape.r, shape.height, last);
            for (int16_t x = 0; x <= last; x += 2) {
                const WaveCurve::Vertex got = curve.at(columns[x / 2]);
                const WaveCurve::Vertex want =
                    exactVertex(x, phase, shape.amplitude, shape.r, shape.height);
                ASSERT_EQ(got.x, want.x) << "phase " << step << ", x " << x;
                ASSERT_EQ(got.y, want.y) << "phase " << step << ", x " << x;
            }
            phase = advancedPhase(phase);
            ++step;
        } while (phase != 0);
    }
}

}  // namespace
}  // namespace zv
