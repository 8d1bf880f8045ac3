#include "platform/raster/gdi_object_table.h"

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

}  // namespace

GdiObjectTable& GdiObjectTable::instance() {
    static GdiObjectTable table;
    return table;
}

GdiObjectTable::GdiObjectTable() {
    slots_.push_back({{GdiObjectKind::Pen, 0x000000}, 0, true});
    slots_.push_back({{GdiObjectKind::Brush, 0xFFFFFF}, 0, true});
}

GdiObject GdiObjectTable::create(GdiObjectKind kind, uint32_t pixel) {
    std::lock_guard lock(mutex_);
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (slots_.size() < maxSlots) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return 0;
    }
    Slot& s = slots_[slot];
    s.info = {kind, pixel};
    s.used = true;
    ++live_;
    return handleOf(slot, s.generation);
}

const GdiObjectTable::Slot* GdiObjectTable::slotOf(GdiObject handle) const {
    const uint32_t slotPlusOne = static_cast<uint32_t>(handle) & slotMask;
    if (slotPlusOne == 0 || slotPlusOne > slots_.size()) {
        return nullptr;
    }
    // Comparing the whole handle also turns away one with bits above the 32 it was made of.
    const Slot& s = slots_[slotPlusOne - 1];
    if (!s.used || handleOf(slotPlusOne - 1, s.generation) != handle) {
        return nullptr;
    }
    return &s;
}

std::optional<GdiObjectInfo> GdiObjectTable::find(GdiObject handle) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slotOf(handle);
    if (s == nullptr) {
        return std::nullopt;
    }
    return s->info;
}

bool GdiObjectTable::destroy(GdiObject handle) {
    std::lock_guard lock(mutex_);
    if (slotOf(handle) == nullptr) {
        return false;
    }
    if (handle == stockBlackPen || handle == stockWhiteBrush) {
        return true;
    }
    const uint32_t slot = (static_cast<uint32_t>(handle) & slotMask) - 1;
    Slot& s = slots_[slot];
    s.used = false;
    s.generation = (s.generation + 1) & generationMask;
    freeSlots_.push_back(slot);
    --live_;
    return true;
}

size_t GdiObjectTable::liveCount() const {
    std::lock_guard lock(mutex_);
    return live_;
}

}  // namespace zv
