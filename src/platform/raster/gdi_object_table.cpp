#include "platform/raster/gdi_object_table.h"

#include <algorithm>

namespace zv {

namespace {

// A handle is (generation << 20) | (slot + 1): a million slots, and the generation wraps
// within 32 bits so that handles look alike on every platform.
constexpr uint32_t slotBits = 20;
constexpr uint32_t slotMask = (1u << slotBits) - 1;
constexpr uint32_t maxSlots = slotMask;
constexpr uint32_t generationMask = (1u << (32 - slotBits)) - 1;

GdiObject handleOf(uint32_t slot, uint32_t generation) {
    return static_cast<GdiObject>(generation << slotBits | (slot + 1));
}

// A slot's state in one word: whether it is used, its generation, the kind and the pixel.
constexpr uint64_t usedBit = uint64_t{1} << 63;
constexpr uint64_t brushBit = uint64_t{1} << 31;

uint64_t stateOf(bool used, uint32_t generation, GdiObjectKind kind, uint32_t pixel) {
    return (used ? usedBit : 0) | uint64_t{generation} << 32 |
           (kind == GdiObjectKind::Brush ? brushBit : 0) | (pixel & 0x00FFFFFFu);
}
uint32_t generationOf(uint64_t state) {
    return static_cast<uint32_t>(state >> 32) & generationMask;
}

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

GdiObjectTable& GdiObjectTable::instance() {
    // Never destroyed: threads that end after the process's statics still hand back slots.
    static GdiObjectTable* const table = new GdiObjectTable;
    return *table;
}

GdiObjectTable::GdiObjectTable() {
    uint32_t index = 0;
    takeSlot(index);
    slot(index)->store(stateOf(true, 0, GdiObjectKind::Pen, 0x000000));
    takeSlot(index);
    slot(index)->store(stateOf(true, 0, GdiObjectKind::Brush, 0xFFFFFF));
}

GdiObjectTable::SlotState* GdiObjectTable::slot(uint32_t index) const {
    if (index >= slotCount_.load(std::memory_order_acquire)) {
        return nullptr;
    }
    return blocks_[index >> blockBits].load(std::memory_order_acquire) + (index & (blockSize - 1));
}

bool GdiObjectTable::takeSlot(uint32_t& index) {
    std::lock_guard lock(mutex_);
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
        return true;
    }
    const uint32_t next = slotCount_.load(std::memory_order_relaxed);
    if (next >= maxSlots) {
        return false;
    }
    std::atomic<SlotState*>& block = blocks_[next >> blockBits];
    if (block.load(std::memory_order_relaxed) == nullptr) {
        block.store(new SlotState[blockSize](), std::memory_order_release);
    }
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
    const uint32_t generation = generationOf(s.load(std::memory_order_relaxed));
    s.store(stateOf(true, generation, kind, pixel), std::memory_order_release);
    addLive(share, 1);
    return handleOf(index, generation);
}

GdiObjectTable::SlotState* GdiObjectTable::liveSlot(GdiObject handle, uint64_t& state) const {
    const uint32_t slotPlusOne = static_cast<uint32_t>(handle) & slotMask;
    if (slotPlusOne == 0) {
        return nullptr;
    }
    SlotState* s = slot(slotPlusOne - 1);
    if (s == nullptr) {
        return nullptr;
    }
    state = s->load(std::memory_order_acquire);
    // Comparing the whole handle also turns away one with bits above the 32 it was made of.
    if ((state & usedBit) == 0 || handleOf(slotPlusOne - 1, generationOf(state)) != handle) {
        return nullptr;
    }
    return s;
}

bool GdiObjectTable::find(GdiObject handle, GdiObjectInfo& info) const {
    uint64_t state = 0;
    if (liveSlot(handle, state) == nullptr) {
        return false;
    }
    info = {(state & brushBit) != 0 ? GdiObjectKind::Brush : GdiObjectKind::Pen,
            static_cast<uint32_t>(state) & 0x00FFFFFFu};
    return true;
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
    table.liveOfEndedThreads_ += live.load(std::memory_order_relaxed);
    table.shares_.erase(std::find(table.shares_.begin(), table.shares_.end(), this));
}

}  // namespace zv
