/*
 * A ring buffer addressed by stream position: append and copyBlock both find a sample's slot by
 * masking its position.
 */
#include "feed/sample_history.h"

#include <algorithm>
#include <bit>

namespace zv::feed {

// The mask works only for a power of two: a capacity of 5 becomes 8 slots, and position 9 lands in
// slot 1.
SampleHistory::SampleHistory(size_t capacity)
    : ring_(std::bit_ceil(std::max<size_t>(capacity, 1))), mask_(ring_.size() - 1) {}

void SampleHistory::append(std::span<const float> samples) {
    // Only the newest ring-full can be kept.
    if (samples.size() > ring_.size()) {
        // Skipped samples still count, so later positions stay true.
        end_ += static_cast<int64_t>(samples.size() - ring_.size());
        samples = samples.last(ring_.size());
    }
    for (float s : samples) {
        ring_[static_cast<size_t>(end_) & mask_] = s;
        ++end_;
    }
}

void SampleHistory::copyBlock(int64_t blockEnd, std::span<float> out) const {
    const int64_t oldest = std::max<int64_t>(0, end_ - static_cast<int64_t>(ring_.size()));
    int64_t at = blockEnd - static_cast<int64_t>(out.size());
    for (float& s : out) {
        s = at >= oldest && at < end_ ? ring_[static_cast<size_t>(at) & mask_] : 0.0f;
        ++at;
    }
}

}  // namespace zv::feed
