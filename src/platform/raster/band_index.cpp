#include "platform/raster/band_index.h"

namespace zv {

namespace {

// Room kept for the lists, made once so that later frames allocate nothing: a surface of
// 32,768 rows, and copies crossing 131,072 bands in all.
constexpr int64_t maxBands = 1024;
constexpr int64_t maxEntries = int64_t{1} << 17;

}  // namespace

void BandIndex::reserve() {
    first_.reserve(maxBands + 2);
    copies_.reserve(maxEntries);
}

bool BandIndex::build(const std::vector<NarrowCopy>& copies, int64_t top, int64_t bottom) {
    const int64_t bands = (bottom - top + bandRows - 1) / bandRows;
    if (bands > maxBands) {
        return false;
    }
    const auto firstBand = [top](const NarrowCopy& c) { return (c.top - top) / bandRows; };
    const auto lastBand = [top](const NarrowCopy& c) { return (c.bottom - 1 - top) / bandRows; };
    // Each copy marks the place after its first band's start and after its last band's
    // end; a running sum makes them each band's count, one place on, and a second the start
    // of each band's list in its own place.
    first_.assign(static_cast<size_t>(bands + 2), 0);
    for (const NarrowCopy& c : copies) {
        ++first_[static_cast<size_t>(firstBand(c) + 1)];
        --first_[static_cast<size_t>(lastBand(c) + 2)];
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int64_t b = 1; b <= bands; ++b) {
            first_[static_cast<size_t>(b)] += first_[static_cast<size_t>(b - 1)];
        }
    }
    const int64_t entries = first_[static_cast<size_t>(bands)];
    if (entries > maxEntries) {
        return false;
    }
    copies_.resize(static_cast<size_t>(entries));
    // Filled in order, each list in the order the copies were put off; the starts step on as
    // their lists fill and are stepped back after.
    for (uint32_t i = 0; i < copies.size(); ++i) {
        for (int64_t b = firstBand(copies[i]); b <= lastBand(copies[i]); ++b) {
            copies_[first_[static_cast<size_t>(b)]++] = i;
        }
    }
    for (int64_t b = bands; b > 0; --b) {
        first_[static_cast<size_t>(b)] = first_[static_cast<size_t>(b - 1)];
    }
    first_[0] = 0;
    return true;
}

}  // namespace zv
