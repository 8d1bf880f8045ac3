#pragma once

#include <memory>

namespace zv {

// The per-thread objects of the calling thread. They go when the thread exits (for the main
// thread, when the process exits), the one created last first, and while one goes the older
// ones can still be reached. Plain `thread_local` objects cannot promise that on every
// platform we build for: the 32-bit Windows toolchain frees a thread's emulated TLS before it
// runs thread_local destructors, so a destructor would work on freed memory and find every
// other thread_local reset.
class ThreadState {
  public:
    using Destroy = void (*)(void* object);

    // The object filed under `key` on this thread, or null.
    static void* find(const void* key);
    // Files `object` under `key`; `destroy` runs when the thread's state goes away. When
    // filing fails the caller still owns the object.
    static void add(const void* key, void* object, Destroy destroy);
};

// One T per thread, created on first use, kept in the thread's state. Module state that a
// handler may read while the thread's state goes away (a settings record the dialog saves in
// its final destruction) must be kept this way, and created before what reads it.
template <class T>
class PerThread {
  public:
    static T& get() {
        if (void* found = ThreadState::find(&key)) {
            return *static_cast<T*>(found);
        }
        auto created = std::make_unique<T>();
        ThreadState::add(&key, created.get(), [](void* object) { delete static_cast<T*>(object); });
        return *created.release();
    }

  private:
    // Its address tells the T apart from the other per-thread objects.
    static inline char key = 0;
};

}  // namespace zv
