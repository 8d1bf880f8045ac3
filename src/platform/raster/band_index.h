#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/narrow_copy.h"

namespace zv {

// For each band of rows, the copies that cross it, in the order they were put off: writing
// a band out then visits only its own copies, not every copy of the frame. A trace of a few
// thousand bars crosses a band a few hundred at a time.
class BandIndex {
  public:
    // Makes the room the lists are kept in, so that building them allocates nothing.
    void reserve();

    // Lists the copies crossing each band from row `top` on, bands `bandRows` rows tall.
    // False, listing nothing, when the lists would take more room than is kept for them.
    bool build(const std::vector<NarrowCopy>& copies, int64_t top, int64_t bottom);

    // The copies crossing band `band` (counted from `top`), as indices into the copies.
    const uint32_t* begin(int64_t band) const { return copies_.data() + first_[band]; }
    const uint32_t* end(int64_t band) const { return copies_.data() + first_[band + 1]; }

  private:
    std::vector<uint32_t> first_;  // per band, where its list starts; one more at the end
    std::vector<uint32_t> copies_;
};

}  // namespace zv
