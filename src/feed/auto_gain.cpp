#include "feed/auto_gain.h"

#include <algorithm>
#include <cmath>

#include "feed/mono_resampler.h"

namespace zv::feed {
namespace {

// The automatic gain aims the peak envelope at -6 dBFS and moves between -20 and +30 dB.
constexpr double target = 0.5;
constexpr double leastGain = 0.1;
constexpr double mostGain = 31.6;
// The envelope rises with a loud passage within about 50 ms and falls back over about 4 s,
// so a beat does not pump and a fade-out is followed slowly.
const double attack = 1 - std::exp(-1.0 / (0.05 * feedRate));
const double release = std::exp(-1.0 / (4.0 * feedRate));

}  // namespace

GainStage::GainStage(double gainDb, bool automatic)
    : fixed_(std::pow(10.0, gainDb / 20)), automatic_(automatic) {}

double GainStage::currentGain() const {
    if (!automatic_) {
        return fixed_;
    }
    return fixed_ * std::clamp(target / std::max(envelope_, 1e-9), leastGain, mostGain);
}

void GainStage::apply(std::span<float> samples) {
    if (!automatic_) {
        if (fixed_ != 1) {
            for (float& s : samples) {
                s = static_cast<float>(s * fixed_);
            }
        }
        return;
    }
    for (float& s : samples) {
        const double level = std::fabs(s * fixed_);
        envelope_ =
            level > envelope_ ? envelope_ + (level - envelope_) * attack : envelope_ * release;
        s = static_cast<float>(s * currentGain());
    }
}

}  // namespace zv::feed
