#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::host {

// Mono signed 16-bit audio the host plays to a plug-in.
struct AudioClip {
    int32_t sampleRate = 44100;
    std::vector<int16_t> samples;
    // A looping clip repeats for ever; any other is silent past its end.
    bool loops = false;

    int16_t sampleAt(int64_t index) const {
        const int64_t count = static_cast<int64_t>(samples.size());
        if (loops && count > 0) {
            return samples[static_cast<size_t>(index % count)];
        }
        return index < count ? samples[static_cast<size_t>(index)] : int16_t{0};
    }
};

}  // namespace zv::host
