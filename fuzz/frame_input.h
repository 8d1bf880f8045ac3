#pragma once

// What a careless or hostile host hands to the plug-ins, drawn from the fuzzer's bytes:
// frame sides, arrays of every shape, surfaces.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "capi/zymvis.h"

namespace zv::fuzz {

// A frame side: the special values a host may send, small ordinary sizes, or any float. An
// area the surfaces accept but that costs seconds a frame is made smaller, so that runs
// stay fast; areas beyond the limit are kept, they are refused at once.
inline float frameSide(FuzzedDataProvider& in) {
    constexpr float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  -1,
                                  -0.5f,
                                  0,
                                  0.4f,
                                  0.5f,
                                  3,
                                  2147483648.0f,
                                  100000,
                                  1e10f};
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return specials[in.ConsumeIntegralInRange<size_t>(0, std::size(specials) - 1)];
        case 1:
            return in.ConsumeFloatingPointInRange(-8.0f, 400.0f);
        default:
            return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
    }
}

inline void keepAreaSmall(float& height, float& width) {
    const double area = std::fabs(double{height} * width);
    if (std::isfinite(area) && area > (1 << 20) && area <= (int64_t{1} << 26)) {
        (std::fabs(height) > std::fabs(width) ? height : width) /= 64;
    }
}

// An array the caller owns: its elements really are there, as many as it says.
struct OwnedArray {
    std::vector<int16_t> samples;
    std::vector<float> levels;
    zv_array array{};
};

inline void fillArray(FuzzedDataProvider& in, OwnedArray& owned) {
    const int32_t types[] = {ZV_ELEMENT_INT16, ZV_ELEMENT_FLOAT32, 3, 0};
    owned.array.type = types[in.ConsumeIntegralInRange(0, 3)];
    const int32_t count =
        in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 4100) : in.ConsumeIntegralInRange(0, 260);
    const int32_t bounds[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max() - count / 2};
    owned.array.lower_bound = in.ConsumeBool() ? bounds[in.ConsumeIntegralInRange(0, 4)]
                                               : in.ConsumeIntegralInRange(-3000, 3000);
    owned.array.count = count;
    if (owned.array.type == ZV_ELEMENT_FLOAT32) {
        owned.levels.resize(static_cast<size_t>(count));
        for (float& level : owned.levels) {
            level = in.ConsumeBool() ? std::bit_cast<float>(in.ConsumeIntegral<uint32_t>())
                                     : in.ConsumeFloatingPointInRange(0.0f, 300.0f);
        }
        owned.array.data = owned.levels.data();
    } else {
        owned.samples.resize(static_cast<size_t>(count));
        for (int16_t& sample : owned.samples) {
            sample = in.ConsumeIntegral<int16_t>();
        }
        owned.array.data = owned.samples.data();
    }
}

}  // namespace zv::fuzz
