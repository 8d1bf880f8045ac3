#pragma once

#include <vector>

#include "core/processor.h"

namespace zv {

// Every width of the loops with wider forms that the processor runs, narrowest first.
inline std::vector<SimdLevel> levelsHere() {
    std::vector<SimdLevel> levels{SimdLevel::Sse2};
    if (processorHasAvx()) {
        levels.push_back(SimdLevel::Avx);
    }
    if (processorHasAvx512()) {
        levels.push_back(SimdLevel::Avx512);
    }
    return levels;
}

}  // namespace zv
