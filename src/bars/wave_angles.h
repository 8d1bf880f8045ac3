#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

// The phase of the FrequencyWaves curves after one more curve: it steps by 10 degrees (in
// the curves' own pi) and starts again from 0 past 100.
float advancedPhase(float phase);

// The sines and cosines the FrequencyWaves curves are made of. A curve's point in column x
// has the angle theta(x) + phase, theta(x) = x pi / 180 as a float, and the phase runs
// through the same few hundred values from 0 over and over. Both parts repeat on every
// curve, so their correctly rounded sines and cosines are kept here, per column and per
// phase; a point's own come from them by the angle-sum formulas (see WavePoint).
class WaveAngles {
  public:
    struct Phase {
        float value;
        double sin;
        double cos;
    };
    // Laid out for a curve's paired arithmetic (see WaveCurve): the sine and cosine side by
    // side, then the point's two coordinates before the phase moves them.
    struct Column {
        double sin;  // of theta
        double cos;
        double x;       // 2 * column
        double offset;  // offset(x)
    };

    WaveAngles();

    // theta(x) as a float, x = 2 * column.
    static float theta(double x);
    // 50 cos theta(x) as a float, the part of a point's height no phase moves.
    static float offset(double x);

    // The `step`-th phase of the cycle, 0 for the first.
    const Phase& phase(int32_t step) const { return phases_[static_cast<size_t>(step)]; }
    // Columns 0 to `columns` - 1, worked out the first time a curve is this wide.
    const Column* columns(int32_t columns);

  private:
    std::vector<Phase> phases_;
    std::vector<Column> columns_;
};

}  // namespace zv
