#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv::host {

// Sound as it comes from a file or a generator: interleaved frames at the source's own rate,
// full scale 1.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    virtual int32_t sampleRate() const = 0;
    virtual int32_t channels() const = 0;
    // The length in frames, when the source knows it; an endless source has none.
    virtual std::optional<int64_t> length() const = 0;
    // Reads up to `frames` frames into `out`; fewer only at the end, 0 once it has ended.
    virtual size_t read(float* out, size_t frames) = 0;
    // Passes over the next `frames` frames, or to the end. A source that can seek does so;
    // any other reads them and lets them go.
    virtual void skip(int64_t frames) {
        std::vector<float> scratch(4096 * static_cast<size_t>(channels()));
        while (frames > 0) {
            const size_t got =
                read(scratch.data(), static_cast<size_t>(std::min<int64_t>(frames, 4096)));
            if (got == 0) {
                return;
            }
            frames -= static_cast<int64_t>(got);
        }
    }
};

}  // namespace zv::host
