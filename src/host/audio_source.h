#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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
};

}  // namespace zv::host
