#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace zv::bench {

// Loud noise, the block the engines and the transforms are measured on.
inline std::vector<int16_t> noise(size_t count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-20000, 20000);
    std::vector<int16_t> block(count);
    for (auto& s : block) {
        s = static_cast<int16_t>(sample(random));
    }
    return block;
}

}  // namespace zv::bench
