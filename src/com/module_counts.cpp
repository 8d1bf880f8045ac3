#include "com/module_counts.h"

#include <atomic>

namespace zv::com {

namespace {
// Objects live in their creators' apartments, but DllCanUnloadNow may come from any thread.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};
}  // namespace

void objectCreated() {
    ++liveObjects;
}
void objectDestroyed() {
    --liveObjects;
}
void lockServer(bool lock) {
    lock ? ++serverLocks : --serverLocks;
}
bool canUnload() {
    return liveObjects == 0 && serverLocks == 0;
}

}  // namespace zv::com
