#pragma once

#include <cstddef>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>

#include <cstdlib>
#endif

namespace zv {

// Memory for a surface's pixels. A frame walks columns as often as rows, and a column of a
// full-HD surface crosses a 4 KiB page every other row, more pages than the processor keeps
// translations for; so on Linux a buffer of 2 MiB or more asks for huge pages, before it is
// first touched, where the system gives them on request.
template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(size_t n) {
#ifdef __linux__
        if (const size_t bytes = hugeBytes(n); bytes != 0) {
            void* p = std::aligned_alloc(hugePage, bytes);
            if (p == nullptr) {
                throw std::bad_alloc();
            }
            madvise(p, bytes, MADV_HUGEPAGE);
            return static_cast<T*>(p);
        }
#endif
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, size_t n) {
#ifdef __linux__
        if (hugeBytes(n) != 0) {
            std::free(p);
            return;
        }
#endif
        std::allocator<T>{}.deallocate(p, n);
    }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }

  private:
#ifdef __linux__
    static constexpr size_t hugePage = size_t{2} << 20;
    // The size rounded up to whole huge pages, or 0 for a buffer too small to want them.
    static size_t hugeBytes(size_t n) {
        if (n < hugePage / sizeof(T) || n > (SIZE_MAX - hugePage) / sizeof(T)) {
            return 0;
        }
        return (n * sizeof(T) + hugePage - 1) / hugePage * hugePage;
    }
#endif
};

}  // namespace zv
