// On a raster surface the line-drawing engines take their calls straight to the surface's
// own code; through any other device context they make them one by one. Both must paint
// the same frames and leave the pen where the other leaves it.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bars/bars2.h"
#include "bars/frequency_waves.h"
#include "bars/scope.h"
#include "platform/raster/raster_surface.h"

namespace zv {
namespace {

// A device context that is not a raster surface, passing every call on to one.
class ForwardingContext final : public DeviceContext {
  public:
    explicit ForwardingContext(RasterSurface& target) : target_(target) {}

    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override {
        return target_.BitBlt(x, y, cx, cy, src, x1, y1, rop);
    }
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, DeviceContext* src,
                    int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc, uint32_t rop) override {
        return target_.StretchBlt(xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, rop);
    }
    int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth, int32_t destHeight,
                          int32_t xSrc, int32_t ySrc, int32_t srcWidth, int32_t srcHeight,
                          const void* bits, const BitmapInfoHeader& header, uint32_t usage,
                          uint32_t rop) override {
        return target_.StretchDIBits(xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                                     srcHeight, bits, header, usage, rop);
    }
    Colour GetPixel(int32_t x, int32_t y) override { return target_.GetPixel(x, y); }
    Colour SetPixel(int32_t x, int32_t y, Colour colour) override {
        return target_.SetPixel(x, y, colour);
    }
    GdiObject CreatePen(int32_t style, int32_t width, Colour colour) override {
        return target_.CreatePen(style, width, colour);
    }
    GdiObject CreateSolidBrush(Colour colour) override { return target_.CreateSolidBrush(colour); }
    GdiObject SelectObject(GdiObject object) override { return target_.SelectObject(object); }
    bool DeleteObject(GdiObject object) override { return target_.DeleteObject(object); }
    bool MoveToEx(int32_t x, int32_t y) override { return target_.MoveToEx(x, y); }
    bool LineTo(int32_t x, int32_t y) override { return target_.LineTo(x, y); }
    int32_t FillRect(const Rect& rect, GdiObject brush) override {
        return target_.FillRect(rect, brush);
    }

  private:
    RasterSurface& target_;
};

// Frames of loud noise from one engine straight onto a surface and from another through a
// forwarding context, then a line from wherever each left its pen.
template <class Engine>
void expectSameFramesBothWays(int32_t width, int32_t height) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Engine straight;
    Engine forwarded;
    RasterSurface direct(width, height);
    RasterSurface throughContext(width, height);
    ForwardingContext context(throughContext);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<int16_t> block(1024);
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    for (int frame = 0; frame < 24; ++frame) {
        for (int16_t& s : block) {
            s = static_cast<int16_t>(sample(random));
        }
        ArrayView<int16_t> data(block.data(), 0, 1024);
        straight.drawVis(direct, data, h, w);
        forwarded.drawVis(context, data, h, w);
    }
    direct.LineTo(width / 3, height / 3);
    context.LineTo(width / 3, height / 3);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const std::vector<uint32_t> expected(throughContext.pixels(), throughContext.pixels() + pixels);
    EXPECT_EQ(std::vector<uint32_t>(direct.pixels(), direct.pixels() + pixels), expected);
}

TEST(KnownSurface, Bars2PaintsTheSameFramesThroughAnyDeviceContext) {
    // Dashes inside the surface, and past its top, bottom and right edges; then the same
    // on an odd height, whose middle lies half-way between two rows, with the last column
    // wholly beyond the right edge; and a surface with no rows, which has no pixels at all.
    expectSameFramesBothWays<Bars2>(640, 360);
    expectSameFramesBothWays<Bars2>(90, 40);
    expectSameFramesBothWays<Bars2>(87, 41);
    expectSameFramesBothWays<Bars2>(90, 0);
}

TEST(KnownSurface, FrequencyWavesPaintsTheSameFramesThroughAnyDeviceContext) {
    // Curves of short lines inside the surface, and curves leaving a surface too low for them.
    expectSameFramesBothWays<FrequencyWaves>(640, 360);
    expectSameFramesBothWays<FrequencyWaves>(200, 30);
}

TEST(KnownSurface, ScopePaintsTheSameFramesThroughAnyDeviceContext) {
    // Level lines inside the surface, more bins than a narrow surface has columns, and a
    // surface with no rows.
    expectSameFramesBothWays<Scope>(640, 360);
    expectSameFramesBothWays<Scope>(100, 50);
    expectSameFramesBothWays<Scope>(100, 0);
}

}  // namespace
}  // namespace zv
