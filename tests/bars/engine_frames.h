#pragma once

// Drives one engine's frames on a white raster surface, as a host would.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/numeric.h"
#include "platform/raster/raster_surface.h"

namespace zv {

constexpr uint32_t white = 0xFFFFFF;

template <class Engine>
struct EngineFrames {
    Engine engine;
    RasterSurface surface;
    std::vector<int16_t> block = std::vector<int16_t>(1024, 0);

    EngineFrames(int32_t width, int32_t height) : surface(width, height) { surface.clear(white); }

    void draw(float height, float width) {
        ArrayView<int16_t> data(block.data(), 0, static_cast<int32_t>(block.size()));
        engine.drawVis(surface, data, height, width);
    }
    std::vector<uint32_t> row(int32_t y) const {
        const uint32_t* p = surface.pixels() + static_cast<size_t>(y) * surface.width();
        return {p, p + surface.width()};
    }
    std::vector<uint32_t> column(int32_t x) const {
        std::vector<uint32_t> c;
        for (int32_t y = 0; y < surface.height(); ++y) {
            c.push_back(surface.pixels()[static_cast<size_t>(y) * surface.width() + x]);
        }
        return c;
    }
};

// The level of bin b after an impulse of `amplitude` at sample 0: its flat spectrum times
// the weight numerator / (1023 / poleDivisor - b), stored as a float.
inline float impulseLevel(double amplitude, double numerator, double poleDivisor, int32_t b) {
    return static_cast<float>(numerator / (1023 / poleDivisor - b) * amplitude);
}

}  // namespace zv
