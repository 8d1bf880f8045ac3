/*
 * Picks the feeder for a plug-in library and implements the one that hands out plain samples. Its
 * dataFor copies a block from the history as floats, then converts it into the 16-bit buffer that
 * the returned array points at.
 */
#include "feed/feeder.h"

#include <algorithm>
#include <cmath>

#include "feed/spectrum_feeder.h"

namespace zv::feed {

int16_t toSample(float level) {
    // 16-bit input arrives as n / 32768 exactly, so it comes back unchanged.
    const double scaled = std::nearbyint(static_cast<double>(level) * 32768.0);
    // Clip before the cast: a level of 1.0 scales to 32768, one more than int16_t holds, and
    // becomes 32767.
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

SampleBlockFeeder::SampleBlockFeeder(int32_t count)
    : samples_(static_cast<size_t>(count)), block_(static_cast<size_t>(count)) {
    array_.type = ZV_ELEMENT_INT16;
    // Set once here; block_ keeps its size, so the pointer stays good.
    array_.data = block_.data();
    array_.lower_bound = 0;
    array_.count = count;
}

const zv_array& SampleBlockFeeder::dataFor(const SampleHistory& history, int64_t blockEnd,
                                           int32_t /*height*/) {
    history.copyBlock(blockEnd, samples_);
    std::transform(samples_.begin(), samples_.end(), block_.begin(), toSample);
    return array_;
}

std::unique_ptr<Feeder> makeFeeder(std::string_view library) {
    if (library == "Zym_visOscillscope") {
        // Samples 0 to 4000: enough for the oscilloscope's widest span of 4000.
        return std::make_unique<SampleBlockFeeder>(4001);
    }
    if (library == "Zym_visSpectrum") {
        return std::make_unique<SpectrumFeeder>();
    }
    return std::make_unique<SampleBlockFeeder>(1024);
}

}  // namespace zv::feed
