#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "capi/zymvis.h"
#include "feed/sample_history.h"

namespace zv::feed {

// Turns the feed's newest samples into the data array one kind of plug-in draws from.
class Feeder {
  public:
    virtual ~Feeder() = default;
    // The data for the frame whose block ends at `blockEnd`, for an area `height` pixels
    // high. The array and what it points to belong to the feeder and stay valid until the
    // next call.
    virtual const zv_array& dataFor(const SampleHistory& history, int64_t blockEnd,
                                    int32_t height) = 0;
};

// The block's samples as signed 16-bit values, indices 0 to count - 1.
class SampleBlockFeeder : public Feeder {
  public:
    explicit SampleBlockFeeder(int32_t count);
    const zv_array& dataFor(const SampleHistory& history, int64_t blockEnd,
                            int32_t height) override;

  private:
    std::vector<float> samples_;
    std::vector<int16_t> block_;
    zv_array array_{};
};

// The feeder for the plug-ins of `library`. The engines of Bars, and libraries we do not
// know, get the player's usual block of 1024 samples, the oscilloscope 4001 samples and the
// analyser 1025 spectrum levels.
std::unique_ptr<Feeder> makeFeeder(std::string_view library);

// The most samples any feeder reads back from a block's end; a history at least this long
// serves them all.
constexpr size_t longestBlock = 4096;

// A feed sample (full scale is 1) as a 16-bit sample, rounded half to even and clipped.
int16_t toSample(float level);

}  // namespace zv::feed
