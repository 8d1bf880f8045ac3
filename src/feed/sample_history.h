#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zv::feed {

// The newest samples of a mono feed, addressed by their position from the start of the
// stream. Positions before the stream began, dropped for their age, or not yet received
// read as silence: a block reaching before the start or past the end of a song hears
// nothing there.
class SampleHistory {
  public:
    // Keeps the newest `capacity` samples (rounded up to a power of two).
    explicit SampleHistory(size_t capacity);

    void append(std::span<const float> samples);
    // The position one past the newest sample.
    int64_t end() const { return end_; }
    // Samples [blockEnd - out.size(), blockEnd) into `out`.
    void copyBlock(int64_t blockEnd, std::span<float> out) const;

  private:
    std::vector<float> ring_;
    size_t mask_;
    int64_t end_ = 0;
};

}  // namespace zv::feed
