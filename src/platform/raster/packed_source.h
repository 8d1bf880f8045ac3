#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/narrow_copy.h"

namespace zv {

// The few source columns a batch of narrow copies reads, packed side by side. Bars that map
// rows their own way (a mirrored trace) read source rows scattered over the whole height,
// each a cache line of its own; packed, the rows of two columns share a cache line eight at
// a time and the whole source stays in the first level cache.
class PackedSource {
  public:
    // Makes the room the pixels are packed in, so that packing allocates nothing.
    void reserve();

    // Copies the source pixels `copies` read (rows `fromStride` pixels apart at `from`) and
    // points the copies at the packed ones. Changes nothing when every copy reads the rows it
    // writes shifted alike, or they read columns too far apart or rows too many for the room
    // kept.
    void pack(std::vector<NarrowCopy>& copies, const uint32_t* from, ptrdiff_t fromStride);

  private:
    std::vector<uint32_t> pixels_;
};

}  // namespace zv
