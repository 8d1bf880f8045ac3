/*
 * Fills the phase table when the object is built and the column table as wider curves ask for it,
 * so each sine and cosine is worked out once.
 */
#include "bars/wave_angles.h"

#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {

float advancedPhase(float phase) {
    const float next = toFloat(phase + 10.0 / 180 * 3.14159265);
    return next > 100 ? 0 : next;
}

WaveAngles::WaveAngles() {
    float phase = 0;
    do {
        phases_.push_back({phase, elementary::sin(phase), elementary::cos(phase)});
        phase = advancedPhase(phase);
    } while (phase != 0);
}

float WaveAngles::theta(double x) {
    return toFloat(x * 3.141592659 / 180);
}

float WaveAngles::offset(double x) {
    return toFloat(elementary::cos(theta(x)) * 50);
}

const WaveAngles::Column* WaveAngles::columns(int32_t columns) {
    if (columns > static_cast<int32_t>(columns_.size())) {
        columns_.reserve(static_cast<size_t>(columns));
    }
    for (auto c = static_cast<int32_t>(columns_.size()); c < columns; ++c) {
        const double x = 2.0 * c;
        const float t = theta(x);
        columns_.push_back({elementary::sin(t), elementary::cos(t), x, offset(x)});
    }
    // A later call for more columns may reallocate the vector, so a pointer from an earlier call
    // must not be kept across it.
    return columns_.data();
}

}  // namespace zv
