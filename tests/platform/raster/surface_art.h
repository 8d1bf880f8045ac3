#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/raster/raster_surface.h"

namespace zv {

// A surface as rows of characters, one per pixel, named by `legend` (0x00RRGGBB to a
// character; '?' for a pixel the legend lacks), so a test states a whole image at once.
inline std::vector<std::string> artOf(const RasterSurface& s,
                                      const std::map<uint32_t, char>& legend) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < s.height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < s.width(); ++x) {
            const auto it = legend.find(s.pixels()[y * s.width() + x]);
            row += it != legend.end() ? it->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

using Art = std::vector<std::string>;

}  // namespace zv
