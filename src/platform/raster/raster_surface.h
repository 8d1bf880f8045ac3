#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/processor.h"
#include "platform/device_context.h"
#include "platform/raster/column_batch.h"
#include "platform/raster/gdi_object_table.h"
#include "platform/raster/line_spans.h"
#include "platform/raster/pixel_allocator.h"
#include "platform/raster/pixel_box.h"
#include "platform/raster/row_painter.h"
#include "platform/raster/short_lines.h"

namespace zv {

struct PixelSource;

// A device context over a 32-bit pixel buffer, rows top to bottom, each pixel 0x00RRGGBB.
// Every operation gives the pixels the platform's GDI gives on a 32-bit DIB section with the
// default stretch mode (BLACKONWHITE) and the default palette. Pens and brushes live in one
// table for the whole process, so a handle works on any surface.
class RasterSurface final : public DeviceContext {
  public:
    // A black surface; negative sizes count as 0.
    RasterSurface(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The pixels with every copy the surface put off in place; a pointer kept from before
    // later drawing may miss copies put off since.
    uint32_t* pixels() {
        columns_.beforeWrite();
        return pixels_.data();
    }
    const uint32_t* pixels() const {
        columns_.beforeRead();
        return pixels_.data();
    }

    // Changes the size, keeping the pixels of the overlapping top-left area and filling
    // the area gained with `fill` (0x00BBGGRR). Throws std::bad_alloc when the machine
    // cannot hold the new size.
    void resize(int32_t width, int32_t height, Colour fill);
    // Fills every pixel with `colour` (0x00BBGGRR).
    void clear(Colour colour);

    // Where a stretch onto this surface builds its result before copying it: kept between
    // copies, so that a frame of stretches allocates nothing once the first has sized it.
    std::vector<uint32_t>& stretchBuffer() { return stretchBuffer_; }
    // Whether the next narrow copy onto this surface walks its rows upward: successive
    // copies take turns, so that each starts on the rows the last one left in the cache.
    bool nextNarrowCopyRunsUpward() { return narrowCopyUpward_ = !narrowCopyUpward_; }

    // Pens and brushes created on any surface and not yet deleted.
    static size_t liveObjectCount();

    // Raster operations: SRCCOPY, and those with the index byte 0x00 (0 and BLACKNESS),
    // which fill black and need no source. Others fail. Stretches with an extent beyond
    // 2^24 pixels draw nothing.
    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override;
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, DeviceContext* src,
                    int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc, uint32_t rop) override;
    // 32-bit BI_RGB buffers, top-down or bottom-up, copied with SRCCOPY.
    int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t destWidth, int32_t destHeight,
                          int32_t xSrc, int32_t ySrc, int32_t srcWidth, int32_t srcHeight,
                          const void* bits, const BitmapInfoHeader& header, uint32_t usage,
                          uint32_t rop) override;
    Colour GetPixel(int32_t x, int32_t y) override;
    Colour SetPixel(int32_t x, int32_t y, Colour colour) override;
    // Solid pens of width 0 or 1 (both one pixel wide); anything else fails.
    GdiObject CreatePen(int32_t style, int32_t width, Colour colour) override;
    GdiObject CreateSolidBrush(Colour colour) override;
    // Inline, so that an engine selecting pens for every column on a surface it knows as this
    // type makes no call for them.
    GdiObject SelectObject(GdiObject object) override {
        GdiObjectInfo found{};
        if (!GdiObjectTable::instance().find(object, found)) {
            return 0;
        }
        GdiObject previous;
        if (found.kind == GdiObjectKind::Pen) {
            previous = pen_;
            pen_ = object;
            // The colour is kept here, so a pen deleted while selected still draws.
            penPixel_ = found.pixel;
        } else {
            previous = brush_;
            brush_ = object;
        }
        return previous;
    }
    // Deleting a selected pen or brush is allowed: the surface keeps painting with it until
    // another is selected.
    bool DeleteObject(GdiObject object) override;
    // Inline, so that an engine drawing on a surface it knows as this type (see
    // withKnownSurface) moves and draws rows without a call.
    bool MoveToEx(int32_t x, int32_t y) override {
        penX_ = x;
        penY_ = y;
        return true;
    }
    bool LineTo(int32_t x, int32_t y) override {
        // The pen moves before the copies put off land: inlined after a MoveToEx, the start
        // is then known without reading it back.
        const int32_t fromX = penX_;
        const int32_t fromY = penY_;
        penX_ = x;
        penY_ = y;
        columns_.beforeWrite();
        if (fromY != y) {
            const int64_t dx = int64_t{x} - fromX;
            const int64_t dy = int64_t{y} - fromY;
            // Length first: the long lines of a trace need not find where they run.
            if (isShortLine(dx, dy) && steppedUnscaled(fromX, fromY, x, y)) [[likely]] {
                drawShortLine(pixels_.data(), width_, fromX, fromY, dx, dy, penPixel_);
                return true;
            }
            return drawLineOffRow(fromX, fromY, x, y);
        }
        drawRowSpan(pixels_.data(), width_, height_, fromX, y, x, penPixel_);
        return true;
    }
    int32_t FillRect(const Rect& rect, GdiObject brush) override;

    // Lines of a column or two in the pen's colour, all at once (see column_lines.h): for
    // each x from 0 to count - 1 in turn, MoveToEx(x, fromY) and LineTo(x, toY[x]) ...
    void drawColumnsFrom(int32_t fromY, const int16_t* toY, int16_t count,
                         SimdLevel level = widestSimdLevel());
    // ... or, after MoveToEx(0, fromY), LineTo(x, toY[x]).
    void drawTraceFrom(int32_t fromY, const int16_t* toY, int16_t count,
                       SimdLevel level = widestSimdLevel());

    // Paints rows of the span from `fromX` to `toX`, the end pixel left unpainted, with the
    // pen selected now, each as MoveToEx(fromX, y) and LineTo(toX, y) would but with the pen
    // left where it is. Valid while the surface takes no other call that draws, copies or
    // resizes.
    RowPainter rowPainter(int32_t fromX, int32_t toX) {
        columns_.beforeWrite();
        return {pixels_.data(), width_, height_, fromX, toX, penPixel_};
    }

  private:
    PixelBox bounds() const { return {0, 0, width_, height_}; }
    PixelSource source() const;
    // Fills a box that lies inside the surface.
    void fillBox(const PixelBox& box, uint32_t pixel);
    // Whether both ends of a line are on the surface and short of stepLimit, where lines are
    // stepped as they run.
    bool steppedUnscaled(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const {
        const auto columns = static_cast<uint32_t>(std::min(width_, stepLimit));
        const auto rows = static_cast<uint32_t>(std::min(height_, stepLimit));
        return (static_cast<uint32_t>(fromX) < columns) & (static_cast<uint32_t>(fromY) < rows) &
               (static_cast<uint32_t>(toX) < columns) & (static_cast<uint32_t>(toY) < rows);
    }
    // LineTo's drawing of a line that leaves its row and is not a short one on the surface;
    // true, as LineTo answers. Out of line, so that rows and short lines, which the engines
    // draw most often, cost no call.
    [[gnu::noinline]] bool drawLineOffRow(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels_;
    // After the pixels, so that it is moved after them and destroyed before them: it writes
    // its copies out into the buffer then.
    mutable ColumnBatch columns_;
    std::vector<uint32_t> stretchBuffer_;
    bool narrowCopyUpward_ = false;

    GdiObject pen_ = stockBlackPen;
    uint32_t penPixel_ = 0x000000;
    GdiObject brush_ = stockWhiteBrush;
    int32_t penX_ = 0;
    int32_t penY_ = 0;
};

// Converts between 0x00BBGGRR colour values and 0x00RRGGBB pixels (the same swap both ways).
constexpr uint32_t swapRedBlue(uint32_t v) {
    return (v & 0x0000FF00u) | (v & 0x000000FFu) << 16 | (v & 0x00FF0000u) >> 16;
}

}  // namespace zv
