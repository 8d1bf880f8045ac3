#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/device_context.h"

namespace zv {

// What a drawing script draws on: surfaces made on request, each filled with a pattern,
// and a record of the answers the operations give. The same script runs once on raster
// surfaces and once on GDI's DIB sections.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // A new surface; `seed` 0 gives black, any other a pattern of distinct pixels, so that
    // a pixel copied from the wrong place shows. `label` names the surface in a failure.
    virtual DeviceContext& surface(int32_t width, int32_t height, uint32_t seed,
                                   const std::string& label) = 0;
    // An answer to compare, such as a return value.
    virtual void record(int64_t answer) = 0;
};

using Script = std::function<void(Canvas&)>;

// Runs `script` on both implementations and fails the test for every surface whose pixels
// differ (showing the differing rows) and for differing answers.
void expectSameAsGdi(const Script& script);

// The pattern pixel at (x, y) for `seed`, 0x00RRGGBB.
uint32_t patternPixel(uint32_t seed, int32_t x, int32_t y);

}  // namespace zv
