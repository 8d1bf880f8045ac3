/*
 * Hands out and takes back handles to slots holding a kind and a colour. Creating draws on the
 * calling thread's own freed slots before the shared list or a new slot; deleting bumps the slot's
 * generation and keeps the slot with the deleting thread. When a thread ends, its slots and count
 * pass to the table under the lock.
 */
#include "platform/raster/gdi_object_table.h"

#include <algorithm>

namespace zv {

namespace {

GdiObjectTable::ThreadShare& threadShare() {
    thread_local GdiObjectTable::ThreadShare share;
    return share;
}

// Only the share's own thread changes its count, so a load and a store do, without the
// cost of an atomic read-modify-write; others only read it.
void addLive(GdiObjectTable::ThreadShare& share, int64_t change) {
    share.live.store(share.live.load(std::memory_order_relaxed) + change,
                     std::memory_order_relaxed);
}

}  // namespace

// The two slots must be the first taken: indices 0 and 1 at generation 0 give handles 1 and 2, the
// stock constants. Bypassing `create` leaves them uncounted.
GdiObjectTable::GdiObjectTable() {
    uint32_t index = 0;
    takeSlot(index);
    slot(index)->store(stateOf(true, 0, GdiObjectKind::Pen, 0x000000));
    takeSlot(index);
    slot(index)->store(stateOf(true, 0, GdiObjectKind::Brush, 0xFFFFFF));
}

bool GdiObjectTable::takeSlot(uint32_t& index) {
    std::lock_guard lock(mutex_);
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
        return true;
    }
    const uint32_t next = slotCount_.load(std::memory_order_relaxed);
    // Keeps slot + 1 within the handle's low 20 bits: the last index is 1048574.
    if (next >= maxSlots) {
        return false;
    }
    std::atomic<SlotState*>& block = blocks_[next >> blockBits];
    if (block.load(std::memory_order_relaxed) == nullptr) {
        block.store(new SlotState[blockSize](), std::memory_order_release);
    }
    // Stored after the block pointer, so a lock-free reader that sees the new count also sees the
    // block.
    slotCount_.store(next + 1, std::memory_order_release);
    index = next;
    return true;
}

GdiObject GdiObjectTable::create(GdiObjectKind kind, uint32_t pixel) {
    ThreadShare& share = threadShare();
    std::vector<uint32_t>& mine = share.free;
    uint32_t index = 0;
    if (!mine.empty()) {
        index = mine.back();
        mine.pop_back();
    } else if (!takeSlot(index)) {
        return 0;
    }
    SlotState& s = *slot(index);
    // A reused slot keeps the generation its deletion left: slot 5 first gives handle 6, then (1
    // << 20) | 6 = 1048582.
    const uint32_t generation = generationOf(s.load(std::memory_order_relaxed));
    s.store(stateOf(true, generation, kind, pixel), std::memory_order_release);
    addLive(share, 1);
    return handleOf(index, generation);
}

bool GdiObjectTable::destroy(GdiObject handle) {
    uint64_t state = 0;
    SlotState* s = liveSlot(handle, state);
    if (s == nullptr) {
        return false;
    }
    if (handle == stockBlackPen || handle == stockWhiteBrush) {
        return true;
    }
    // Of two threads deleting one handle at once, one wins and the other finds it gone.
    const uint64_t freed =
        stateOf(false, (generationOf(state) + 1) & generationMask, GdiObjectKind::Pen, 0);
    if (!s->compare_exchange_strong(state, freed, std::memory_order_acq_rel)) {
        return false;
    }
    ThreadShare& share = threadShare();
    share.free.push_back((static_cast<uint32_t>(handle) & slotMask) - 1);
    // The deleting thread may not be the creator, so one share's count can go negative; only the
    // sum means anything.
    addLive(share, -1);
    return true;
}

size_t GdiObjectTable::liveCount() const {
    const std::lock_guard lock(mutex_);
    int64_t live = liveOfEndedThreads_;
    for (const ThreadShare* share : shares_) {
        live += share->live.load(std::memory_order_relaxed);
    }
    return static_cast<size_t>(live);
}

GdiObjectTable::ThreadShare::ThreadShare() {
    GdiObjectTable& table = instance();
    const std::lock_guard lock(table.mutex_);
    table.shares_.push_back(this);
}

GdiObjectTable::ThreadShare::~ThreadShare() {
    GdiObjectTable& table = instance();
    const std::lock_guard lock(table.mutex_);
    table.freeSlots_.insert(table.freeSlots_.end(), free.begin(), free.end());
    // Adding the count and removing the share under one lock keeps `liveCount` from counting it
    // twice or missing it.
    table.liveOfEndedThreads_ += live.load(std::memory_order_relaxed);
    table.shares_.erase(std::find(table.shares_.begin(), table.shares_.end(), this));
}

}  // namespace zv
