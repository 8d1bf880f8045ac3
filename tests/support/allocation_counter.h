#pragma once

#include <cstddef>

namespace zv {

// Heap allocations through operator new in this process so far. The program that links
// allocation_counter.cpp replaces the global operator new and delete to count them.
size_t allocationCount();

}  // namespace zv
