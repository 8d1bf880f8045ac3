#include "bars/wave_angles.h"

#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {

float advancedPhase(float phase) {
    const float next = toFloat(phase + 10.0 / 180 * 3.14159265);
    return next > 100 ? 0 : next;
}

WaveAngles::WaveAngles() {
    phaseCount_ = 1;
    for (float phase = advancedPhase(0); phase != 0; phase = advancedPhase(phase)) {
        ++phaseCount_;
    }
}

float WaveAngles::theta(int32_t column) {
    return toFloat(2 * column * 3.141592659 / 180);
}

float WaveAngles::offset(int32_t column) {
    return toFloat(elementary::cos(theta(column)) * 50);
}

const WaveAngles::Point* WaveAngles::points(int32_t step, float phase, int32_t columns) {
    if (columns <= 0 || columns > maxColumns) {
        return nullptr;
    }
    if (columns > columns_) {
        // Wider than before: every row starts again at the new width.
        points_.assign(static_cast<size_t>(phaseCount_) * static_cast<size_t>(columns), {});
        filled_.assign(static_cast<size_t>(phaseCount_), 0);
        offsets_.resize(static_cast<size_t>(columns));
        for (int32_t c = 0; c < columns; ++c) {
            offsets_[static_cast<size_t>(c)] = offset(c);
        }
        columns_ = columns;
    }
    Point* row = points_.data() + static_cast<size_t>(step) * static_cast<size_t>(columns_);
    int32_t& filled = filled_[static_cast<size_t>(step)];
    for (; filled < columns; ++filled) {
        const double angle = double{theta(filled)} + phase;
        row[filled] = {elementary::sin(angle), elementary::cos(angle)};
    }
    return row;
}

}  // namespace zv
