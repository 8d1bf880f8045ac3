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
    static GdiObjectTable& instance();

    // 0 when the table is full.
    GdiObject create(GdiObjectKind kind, uint32_t pixel);
    // False, leaving `info` as it was, for a handle that names no object.
    bool find(GdiObject handle, GdiObjectInfo& info) const;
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

    using SlotState = std::atomic<uint64_t>;

    GdiObjectTable();
    // Nothing for an index beyond the slots handed out so far.
    SlotState* slot(uint32_t index) const;
    // The slot a handle names, with its state, while it names a live object.
    SlotState* liveSlot(GdiObject handle, uint64_t& state) const;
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
