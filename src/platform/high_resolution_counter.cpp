/*
 * Reads a steady tick count and its rate, from the performance counter on Windows and from
 * steady_clock elsewhere; the difference of two readings divided by the rate gives seconds.
 */
#include "platform/high_resolution_counter.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <chrono>
#endif

namespace zv {

#if defined(_WIN32)

int64_t readCounter() {
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return ticks.QuadPart;
}

int64_t counterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

#else

int64_t readCounter() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

int64_t counterFrequency() {
    // Matches the nanosecond cast in readCounter: 500'000'000 ticks apart is half a second.
    return 1'000'000'000;
}

#endif

}  // namespace zv
