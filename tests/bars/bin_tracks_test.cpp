#include "bars/bin_tracks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace zv {
namespace {

TEST(BinTracks, TrackingEveryBinAtOnceMatchesBinByBin) {
    // Spectrum, level and peak values that take each branch of the two comparisons: larger
    // and smaller magnitudes of either sign, equal ones, signed zeros and NaN on every side.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -2.5f, 7.0f, nan};
    constexpr size_t n = std::size(values);
    BinTracks together, oneByOne;
    for (size_t bin = 0; bin < FftCore::size; ++bin) {
        const float s = values[bin % n], l = values[bin / n % n], p = values[bin / (n * n) % n];
        for (BinTracks* tracks : {&together, &oneByOne}) {
            tracks->FrameSpectrum[bin] = s;
            tracks->BinLevel[bin] = l;
            tracks->BinPeak[bin] = p;
        }
    }
    together.trackAll();
    for (int32_t bin = 0; bin < FftCore::size; ++bin) {
        oneByOne.track(bin);
    }
    for (size_t bin = 0; bin < FftCore::size; ++bin) {
        EXPECT_EQ(std::bit_cast<uint32_t>(together.BinLevel[bin]),
                  std::bit_cast<uint32_t>(oneByOne.BinLevel[bin]))
            << "level of bin " << bin;
        EXPECT_EQ(std::bit_cast<uint32_t>(together.BinPeak[bin]),
                  std::bit_cast<uint32_t>(oneByOne.BinPeak[bin]))
            << "peak of bin " << bin;
    }
}

}  // namespace
}  // namespace zv
