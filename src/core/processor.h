#pragma once

namespace zv {

// Whether the processor runs AVX instructions, for loops that have a four-wide form: the same
// IEEE operations in wider registers, so the same bits either way.
inline bool processorHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

}  // namespace zv
