#pragma once

#include <cstdint>
#include <vector>

namespace zv {

// The phase of the FrequencyWaves curves after one more curve: it steps by 10 degrees (in
// the curves' own pi) and starts again from 0 past 100.
float advancedPhase(float phase);

// The sines and cosines the FrequencyWaves curves are made of, kept because they repeat. A
// curve's point in column x has the angle theta(x) + phase, theta(x) = x pi / 180 as a float,
// and the phase runs through the same few hundred values from 0 over and over: the same
// function of the same argument is the same value, so each pair is worked out once.
class WaveAngles {
  public:
    struct Point {
        double sin;  // of theta(x) + phase
        double cos;
    };

    WaveAngles();

    // theta(x) as a float, x = 2 * column.
    static float theta(int32_t column);
    // 50 cos theta(x) as a float, the part of a point's height no phase moves.
    static float offset(int32_t column);

    // The points of columns 0 to `columns` - 1 of the `step`-th phase of the cycle, whose
    // value is `phase`; nothing when there are no columns or more than it keeps, and then the
    // caller works them out itself.
    const Point* points(int32_t step, float phase, int32_t columns);
    // The offsets of the columns of the last points() that answered.
    const float* offsets() const { return offsets_.data(); }

  private:
    static constexpr int32_t maxColumns = 4096;

    int32_t phaseCount_ = 0;       // phases before the cycle starts again
    int32_t columns_ = 0;          // columns kept per phase
    std::vector<Point> points_;    // phaseCount_ rows of columns_
    std::vector<float> offsets_;   // columns_ of them
    std::vector<int32_t> filled_;  // columns worked out in each row
};

}  // namespace zv
