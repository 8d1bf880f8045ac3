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

// Whether it runs AVX-512F, for loops that also have an eight-wide form.
inline bool processorHasAvx512() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return has;
}

// The widest instructions the processor runs of those the loops with wider forms come in.
enum class SimdLevel { Sse2, Avx, Avx512 };

inline SimdLevel widestSimdLevel() {
    if (processorHasAvx512()) {
        return SimdLevel::Avx512;
    }
    return processorHasAvx() ? SimdLevel::Avx : SimdLevel::Sse2;
}

}  // namespace zv
