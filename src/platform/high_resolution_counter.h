#pragma once

#include <cstdint>

namespace zv {

// The platform's high-resolution counter: current ticks, and ticks per second.
int64_t readCounter();
int64_t counterFrequency();

}  // namespace zv
