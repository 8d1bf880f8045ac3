#include "platform/toolkit/thread_state.h"

#include <cstdlib>
#include <vector>

#include "core/errors.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zv {
namespace {

struct Entry {
    const void* key;
    void* object;
    ThreadState::Destroy destroy;
};

struct Record {
    std::vector<Entry> entries;
};

void drain();

#ifdef _WIN32

// Native TLS, which stays readable until the thread is gone.
DWORD recordSlot() {
    static const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) {
        raise(ErrorNumber::OutOfMemory);
    }
    return slot;
}

Record* currentRecord() {
    return static_cast<Record*>(TlsGetValue(recordSlot()));
}

void setCurrentRecord(Record* record) {
    TlsSetValue(recordSlot(), record);
}

void armThreadExit() {}

#else

thread_local Record* current = nullptr;

Record* currentRecord() {
    return current;
}

void setCurrentRecord(Record* record) {
    current = record;
}

struct ThreadExit {
    bool armed = false;
    ~ThreadExit() { drain(); }
};
thread_local ThreadExit threadExit;

void armThreadExit() {
    threadExit.armed = true;
}

#endif

// Destroys the calling thread's objects, the newest first; objects created meanwhile go too.
void drain() {
    Record* record = currentRecord();
    if (record == nullptr) {
        return;
    }
    while (!record->entries.empty()) {
        const Entry entry = record->entries.back();
        record->entries.pop_back();
        entry.destroy(entry.object);
    }
    setCurrentRecord(nullptr);
    delete record;
}

}  // namespace

#ifdef _WIN32

// Runs at every thread's exit while this image is loaded, before the runtime's own callbacks
// tear down its emulated TLS and thread_local objects.
extern "C" void NTAPI zvThreadStateCallback(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_DETACH) {
        drain();
    }
}
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK zvThreadStateCallbackEntry = zvThreadStateCallback;

#endif

void* ThreadState::find(const void* key) {
    if (const Record* record = currentRecord()) {
        for (const Entry& entry : record->entries) {
            if (entry.key == key) {
                return entry.object;
            }
        }
    }
    return nullptr;
}

void ThreadState::add(const void* key, void* object, Destroy destroy) {
    // The main thread's objects go from here at process exit (where thread exit does not
    // reach them). Registered at run time, so it runs before static objects are destroyed.
    static const bool atExit = (std::atexit(drain), true);
    static_cast<void>(atExit);
    Record* record = currentRecord();
    if (record == nullptr) {
        record = new Record;
        setCurrentRecord(record);
        armThreadExit();
    }
    record->entries.push_back({key, object, destroy});
}

}  // namespace zv
