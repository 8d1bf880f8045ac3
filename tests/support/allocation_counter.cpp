// The global operator new and delete of a program that counts its heap allocations. Every
// form of new goes through one counted function; the memory comes from malloc.

#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace zv {
namespace {

// Only ever grows, and is constant-initialized, so allocations made by other static initializers
// are counted too.
std::atomic<size_t> allocations{0};

// Counts the request before trying it, so a failed one is included. Returns null on failure and
// leaves throwing to the caller.
void* allocate(size_t size, size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which allocateOrThrow would take for exhausted memory.
    if (size == 0) {
        size = 1;
    }
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
#ifdef _WIN32
        p = _aligned_malloc(size, alignment);
#else
        // Failure is reported by the return value, not through p, so p is reset explicitly.
        if (posix_memalign(&p, alignment, size) != 0) {
            p = nullptr;
        }
#endif
    }
    return p;
}

void* allocateOrThrow(size_t size, size_t alignment) {
    void* p = allocate(size, alignment);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

// `alignment` must be the one given to allocate(), since on Windows it decides which of two
// incompatible heaps' functions frees the block. A null p is harmless in both.
void release(void* p, size_t alignment) {
#ifdef _WIN32
    if (alignment > alignof(std::max_align_t)) {
        _aligned_free(p);
        return;
    }
#else
    (void)alignment;
#endif
    std::free(p);
}

// Stands in for the alignment in forms that receive none, choosing malloc and free on both sides.
constexpr size_t plain = alignof(std::max_align_t);

}  // namespace

size_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace zv

void* operator new(size_t size) {
    return zv::allocateOrThrow(size, zv::plain);
}
void* operator new[](size_t size) {
    return zv::allocateOrThrow(size, zv::plain);
}
// Chosen by the language for over-aligned types, such as one declared alignas(64).
void* operator new(size_t size, std::align_val_t a) {
    return zv::allocateOrThrow(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
    return zv::allocateOrThrow(size, static_cast<size_t>(a));
}
// Calls allocate() directly, because an exception leaving a noexcept function would end the
// program.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return zv::allocate(size, zv::plain);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return zv::allocate(size, zv::plain);
}
void operator delete(void* p) noexcept {
    zv::release(p, zv::plain);
}
void operator delete[](void* p) noexcept {
    zv::release(p, zv::plain);
}
// The size is not needed, as the heap knows each block's extent.
void operator delete(void* p, size_t) noexcept {
    zv::release(p, zv::plain);
}
void operator delete[](void* p, size_t) noexcept {
    zv::release(p, zv::plain);
}
void operator delete(void* p, std::align_val_t a) noexcept {
    zv::release(p, static_cast<size_t>(a));
}
void operator delete[](void* p, std::align_val_t a) noexcept {
    zv::release(p, static_cast<size_t>(a));
}
void operator delete(void* p, size_t, std::align_val_t a) noexcept {
    zv::release(p, static_cast<size_t>(a));
}
void operator delete[](void* p, size_t, std::align_val_t a) noexcept {
    zv::release(p, static_cast<size_t>(a));
}
// Runs when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    zv::release(p, zv::plain);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    zv::release(p, zv::plain);
}
