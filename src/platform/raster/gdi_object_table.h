#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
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
class GdiObjectTable {
  public:
    static GdiObjectTable& instance();

    // 0 when the table is full.
    GdiObject create(GdiObjectKind kind, uint32_t pixel);
    std::optional<GdiObjectInfo> find(GdiObject handle) const;
    // False for a handle that names no object; true, and nothing happens, for a stock one.
    bool destroy(GdiObject handle);
    // Objects created and not yet deleted.
    size_t liveCount() const;

  private:
    struct Slot {
        GdiObjectInfo info;
        uint32_t generation = 0;
        bool used = false;
    };

    GdiObjectTable();
    const Slot* slotOf(GdiObject handle) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t live_ = 0;
};

}  // namespace zv
