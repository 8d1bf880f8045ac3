/*
 * Copies a clip's samples into a block that a zv_array points at, and chooses the feeder and its
 * size by the library's name.
 */
#include "host/feeder.h"

#include <string>

#include "host/spectrum_feeder.h"

namespace zv::host {

SampleBlockFeeder::SampleBlockFeeder(int32_t count) : block_(static_cast<size_t>(count)) {
    // The array points into block_, which keeps its size after construction, so the pointer set
    // here holds for later calls of dataAt().
    array_.type = ZV_ELEMENT_INT16;
    array_.data = block_.data();
    array_.lower_bound = 0;
    array_.count = count;
}

const zv_array& SampleBlockFeeder::dataAt(const AudioClip& audio, int64_t position) {
    for (size_t i = 0; i < block_.size(); ++i) {
        block_[i] = audio.sampleAt(position + static_cast<int64_t>(i));
    }
    return array_;
}

std::unique_ptr<Feeder> makeFeeder(std::string_view library) {
    if (library == "Zym_visOscillscope") {
        // Samples 0 to 4000: enough for the oscilloscope's widest span of 4000.
        return std::make_unique<SampleBlockFeeder>(4001);
    }
    if (library == "Zym_visSpectrum") {
        return std::make_unique<SpectrumFeeder>(spectrumScale);
    }
    return std::make_unique<SampleBlockFeeder>(1024);
}

}  // namespace zv::host
