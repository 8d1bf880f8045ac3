#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/device_context.h"

namespace zv {

enum class GdiObjectKind { Pen, Brush };

struct GdiObjectInfo {
    GdiObjectKind kind;
    uint32_t pixel;  // the colour it paints, 0x00RRGGBB
};

// The two objects every surface starts with selected, like the platform's stock objects:
// never counted, never freed.
inline constexpr GdiObject stockBlackPen = 1;
inline constexpr GdiObject stockWhiteBrush = 2;

// The pens and brushes of all raster surfaces of the process. A handle is not tied to a
// surface, and objects may be created and deleted from any thread. Handles carry a
// generation, so a deleted handle is not mistaken for a later object in the same slot.
//
// Engines make and drop a pen for every column, so the common calls take no lock: a slot's
// whole state is one atomic word, slots live in blocks that never move, and each thread
// reuses the slots it freed itself and counts its own objects. Only a thread that has no
// slot to reuse takes the lock.
class GdiObjectTable {
  public:
    static GdiObjectTable& instance() {
        // Never destroyed: threads that end after the process's statics still hand back slots.
        static GdiObjectTable* const table = new GdiObjectTable;
        return *table;
    }

    // 0 when the table is full.
    GdiObject create(GdiObjectKind kind, uint32_t pixel);
    // False, leaving `info` as it was, for a handle that names no object. Inline, like the
    // lookups it makes: engines select a pen for every column.
    bool find(GdiObject handle, GdiObjectInfo& info) const {
        uint64_t state = 0;
        if (liveSlot(handle, state) == nullptr) {
            return false;
        }
        info = {(state & brushBit) != 0 ? GdiObjectKind::Brush : GdiObjectKind::Pen,
                static_cast<uint32_t>(state) & 0x00FFFFFFu};
        return true;
    }
    // False for a handle that names no object; true, and nothing happens, for a stock one.
    bool destroy(GdiObject handle);
    // Objects created and not yet deleted.
    size_t liveCount() const;

    // What one thread keeps of the table: the slots it freed, which it reuses first, and the
    // objects it made less those it deleted, which only it writes. Each thread's share joins
    // the table when the thread first uses it and leaves, handing everything back, when the
    // thread ends.
    struct ThreadShare {
        std::vector<uint32_t> free;
        std::atomic<int64_t> live{0};
        ThreadShare();
        ~ThreadShare();
    };

  private:
    static constexpr uint32_t blockBits = 10;
    static constexpr uint32_t blockSize = 1u << blockBits;
    static constexpr uint32_t blockCount = 1u << 10;

    // A handle is (generation << 20) | (slot + 1): a million slots, and the generation wraps
    // within 32 bits so that handles look alike on every platform.
    static constexpr uint32_t slotBits = 20;
    static constexpr uint32_t slotMask = (1u << slotBits) - 1;
    static constexpr uint32_t maxSlots = slotMask;
    static constexpr uint32_t generationMask = (1u << (32 - slotBits)) - 1;
    // A slot's state in one word: whether it is used, its generation, the kind and the pixel.
    static constexpr uint64_t usedBit = uint64_t{1} << 63;
    static constexpr uint64_t brushBit = uint64_t{1} << 31;

    static GdiObject handleOf(uint32_t slot, uint32_t generation) {
        return static_cast<GdiObject>(generation << slotBits | (slot + 1));
    }
    static uint64_t stateOf(bool used, uint32_t generation, GdiObjectKind kind, uint32_t pixel) {
        return (used ? usedBit : 0) | uint64_t{generation} << 32 |
               (kind == GdiObjectKind::Brush ? brushBit : 0) | (pixel & 0x00FFFFFFu);
    }
    static uint32_t generationOf(uint64_t state) {
        return static_cast<uint32_t>(state >> 32) & generationMask;
    }

    using SlotState = std::atomic<uint64_t>;

    GdiObjectTable();
    // Nothing for an index beyond the slots handed out so far.
    SlotState* slot(uint32_t index) const {
        if (index >= slotCount_.load(std::memory_order_acquire)) {
            return nullptr;
        }
        return blocks_[index >> blockBits].load(std::memory_order_acquire) +
               (index & (blockSize - 1));
    }
    // The slot a handle names, with its state, while it names a live object.
    SlotState* liveSlot(GdiObject handle, uint64_t& state) const {
        const uint32_t slotPlusOne = static_cast<uint32_t>(handle) & slotMask;
        if (slotPlusOne == 0) {
            return nullptr;
        }
        SlotState* s = slot(slotPlusOne - 1);
        if (s == nullptr) {
            return nullptr;
        }
        state = s->load(std::memory_order_acquire);
        // Comparing the whole handle also turns away one with bits above the 32 it was made
        // of.
        if ((state & usedBit) == 0 || handleOf(slotPlusOne - 1, generationOf(state)) != handle) {
            return nullptr;
        }
        return s;
    }
    // A slot no thread holds, from the shared list or a new one; false when full.
    bool takeSlot(uint32_t& index);

    std::array<std::atomic<SlotState*>, blockCount> blocks_{};
    std::atomic<uint32_t> slotCount_{0};
    mutable std::mutex mutex_;  // for new slots, the shared list and the shares
    std::vector<uint32_t> freeSlots_;
    std::vector<const ThreadShare*> shares_;
    int64_t liveOfEndedThreads_ = 0;
};

}  // namespace zv
