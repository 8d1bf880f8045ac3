/*
 * Runs a drawing script against the raster and against GDI, then compares what came out. A canvas
 * creates the surfaces, fills them with a repeatable pattern and collects the answers the script
 * records. Its result is a copy of the pixels, labels and answers, taken after the script has
 * finished. Surfaces are matched by order of creation, so a script must make the same requests in
 * both runs.
 */
#include "reference_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/raster/raster_surface.h"
#include "platform/win32/dib_section_surface.h"

namespace zv {

namespace {

struct Drawn {
    std::string label;
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

struct Result {
    std::vector<Drawn> surfaces;
    std::vector<int64_t> answers;
};

// Surface must offer pixels(), width() and height() besides being a DeviceContext. Surfaces are
// held by pointer so that references given to a script stay valid when the vector grows.
template <class Surface>
class SurfaceCanvas : public Canvas {
  public:
    DeviceContext& surface(int32_t width, int32_t height, uint32_t seed,
                           const std::string& label) override {
        auto& s = *surfaces_.emplace_back(std::make_unique<Surface>(width, height));
        uint32_t* p = s.pixels();
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Rows lie top to bottom without padding, so (x, y) is at y * width + x.
                p[y * width + x] = patternPixel(seed, x, y);
            }
        }
        // Kept in step with surfaces_: result() pairs the two by index.
        labels_.push_back(label);
        return s;
    }
    void record(int64_t answer) override { answers_.push_back(answer); }

    Result result() {
        Result r;
        for (size_t i = 0; i < surfaces_.size(); ++i) {
            Surface& s = *surfaces_[i];
            const uint32_t* p = s.pixels();
            r.surfaces.push_back({labels_[i],
                                  s.width(),
                                  s.height(),
                                  {p, p + static_cast<size_t>(s.width()) * s.height()}});
        }
        r.answers = answers_;
        return r;
    }

  private:
    std::vector<std::unique_ptr<Surface>> surfaces_;
    std::vector<std::string> labels_;
    std::vector<int64_t> answers_;
};

std::string rowText(const Drawn& d, int32_t y) {
    std::string text;
    // Room for the longest cell: eight digits when the high byte is set, a space and the
    // terminator.
    char cell[10];
    for (int32_t x = 0; x < d.width; ++x) {
        std::snprintf(cell, sizeof cell, "%06x ", d.pixels[static_cast<size_t>(y) * d.width + x]);
        text += cell;
    }
    return text;
}

// The rows that differ, a few of them, raster above GDI.
std::string differingRows(const Drawn& raster, const Drawn& gdi) {
    std::ostringstream out;
    int shown = 0;
    for (int32_t y = 0; y < raster.height && shown < 4; ++y) {
        const std::string r = rowText(raster, y);
        const std::string g = rowText(gdi, y);
        if (r != g) {
            out << "row " << y << "\n  raster " << r << "\n  gdi    " << g << "\n";
            ++shown;
        }
    }
    return out.str();
}

}  // namespace

uint32_t patternPixel(uint32_t seed, int32_t x, int32_t y) {
    if (seed == 0) {
        return 0;
    }
    // Unsigned arithmetic wraps, so negative coordinates are well defined too.
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & 0x00FFFFFFu;
}

void expectSameAsGdi(const Script& script) {
    SurfaceCanvas<RasterSurface> raster;
    SurfaceCanvas<DibSectionSurface> gdi;
    // The script runs twice, so anything it changes outside itself carries over into the GDI run.
    script(raster);
    script(gdi);
    const Result r = raster.result();
    const Result g = gdi.result();
    // Leaves this function on a mismatch, before the loop can index past the shorter list.
    ASSERT_EQ(r.surfaces.size(), g.surfaces.size());
    int failures = 0;
    // Stops after ten differing surfaces to keep a broad failure readable.
    for (size_t i = 0; i < r.surfaces.size() && failures < 10; ++i) {
        if (r.surfaces[i].pixels != g.surfaces[i].pixels) {
            ADD_FAILURE() << "surface " << i << " (" << r.surfaces[i].label << ", "
                          << r.surfaces[i].width << "x" << r.surfaces[i].height
                          << ") differs from GDI:\n"
                          << differingRows(r.surfaces[i], g.surfaces[i]);
            ++failures;
        }
    }
    EXPECT_EQ(r.answers, g.answers);
}

}  // namespace zv
