#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/raster/copy_batch.h"
#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

RasterSurface numbered(int32_t width, int32_t height) {
    RasterSurface s(width, height);
    for (int32_t i = 0; i < width * height; ++i) {
        s.pixels()[i] = static_cast<uint32_t>(i + 1);
    }
    return s;
}

bool samePixels(const RasterSurface& a, const RasterSurface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixels(), b.pixels(),
                       static_cast<size_t>(a.width()) * a.height() * sizeof(uint32_t)) == 0;
}

// Overlapping copies of every sign of extent, off every edge of both surfaces, onto a target
// wide enough that its rows make several bands: the batch paints what BitBlt paints copy by
// copy, frame after frame with the same buffers.
TEST(CopyBatch, PaintsWhatTheCopiesOneAfterTheOtherPaint) {
    RasterSurface source = numbered(9, 130);
    RasterSurface batched(4096, 100);
    RasterSurface oneByOne(4096, 100);
    std::mt19937 random(3);
    const auto between = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    CopyBatch batch;
    for (const int copies : {3000, 40, 0, 700}) {
        batch.clear();
        for (int i = 0; i < copies; ++i) {
            const int32_t x = between(-30, 4120);
            const int32_t y = between(-30, 125);
            const int32_t cx = between(-12, 12);
            const int32_t cy = between(-60, 60);
            const int32_t srcX = between(-4, 12);
            const int32_t srcY = between(-20, 150);
            batch.add(x, y, cx, cy, srcX, srcY);
            oneByOne.BitBlt(x, y, cx, cy, &source, srcX, srcY, SRCCOPY);
        }
        batch.paint(batched, source);
        ASSERT_TRUE(samePixels(batched, oneByOne)) << copies << " copies";
    }
}

}  // namespace
}  // namespace zv
