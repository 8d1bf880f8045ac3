#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::feed {

// Frames per second as an exact fraction, so 30000/1001 and 29.97 both mean what they say
// and frame n's block lands on the same sample in every host.
struct FrameRate {
    int64_t numerator = 30;
    int64_t denominator = 1;

    bool operator==(const FrameRate&) const = default;
    double perSecond() const { return static_cast<double>(numerator) / denominator; }
    std::string text() const;
};

// "30", "29.97" or "30000/1001"; nothing for anything else or a rate that is not positive.
std::optional<FrameRate> parseFrameRate(std::string_view text);

// Frame n is shown for the period [n, n + 1) / fps and hears the block of samples that ends
// where its period ends: what a live source has delivered by then, and what a streaming
// pipeline hands its visualiser for that frame. This is the sample one past the block.
int64_t blockEnd(int64_t frame, const FrameRate& fps, int32_t sampleRate);

// The frames whose periods start within `samples` samples.
int64_t framesFor(int64_t samples, const FrameRate& fps, int32_t sampleRate);

}  // namespace zv::feed
