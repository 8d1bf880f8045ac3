/*
 * Paints two-colour blends by computing a table of colours along the blend's axis and filling a
 * pixel buffer from it, which goes to the surface in one call. PaintGradient settles the colour
 * order and splits a mirrored kind into two plain blends running in opposite directions.
 * PaintGradientRect paints one plain blend.
 */
#include "shared/gradient_painter.h"

#include <new>
#include <vector>

#include "core/numeric.h"

namespace zv {

namespace {

// Red sits in the lowest byte and blue in the third; bits above the 24th are ignored.
struct Components {
    int32_t red, green, blue;
    explicit Components(int32_t colour)
        : red(colour & 0xFF), green(colour >> 8 & 0xFF), blue(colour >> 16 & 0xFF) {}
};

// Entry i of n + 1 runs from `from` to `to`, each step truncated toward zero; a ramp of
// one entry is the sum of the two truncated halves.
std::vector<uint32_t> ramp(int32_t n, int32_t fromColour, int32_t toColour) {
    const Components from(fromColour), to(toColour);
    // Buffer pixels hold the components the other way round from the colours passed in, so pure
    // red, 0x0000FF, becomes 0xFF0000.
    const auto pixel = [](int32_t r, int32_t g, int32_t b) {
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b);
    };
    if (n == 0) {
        // Each half is truncated by itself, so 255 blended with 255 gives 127 + 127 = 254. This
        // case also keeps the division by n below away from zero.
        return {pixel(from.red / 2 + to.red / 2, from.green / 2 + to.green / 2,
                      from.blue / 2 + to.blue / 2)};
    }
    std::vector<uint32_t> entries(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const auto step = [&](int32_t a, int32_t b) {
            // With n = 2, going from 0 to 255 gives 0, 127, 255, and going from 255 to 0 gives
            // 255, 128, 0. Entry n hits the end colour exactly.
            return a + static_cast<int32_t>(int64_t{b - a} * i / n);
        };
        entries[static_cast<size_t>(i)] =
            pixel(step(from.red, to.red), step(from.green, to.green), step(from.blue, to.blue));
    }
    return entries;
}

}  // namespace

void PaintGradient(DeviceContext& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colourA, int32_t colourB, int32_t kind, const int16_t& swap) {
    if (kind == GradientNone) {
        return;
    }
    // Any nonzero swap counts as true.
    const int32_t from = swap != 0 ? colourB : colourA;
    const int32_t to = swap != 0 ? colourA : colourB;
    if (kind == GradientHorizontalMirrored) {
        // Both halves are half wide and the second starts a pixel left of the middle, so
        // they share a column when the width is even.
        const int32_t half = toInt32(width / 2.0);
        PaintGradientRect(surface, x, y, half, height, from, to, GradientHorizontal);
        PaintGradientRect(surface, toInt32(x + width / 2.0 - 1), y, half, height, to, from,
                          GradientHorizontal);
    } else if (kind == GradientVerticalMirrored) {
        const int32_t half = toInt32(height / 2.0);
        PaintGradientRect(surface, x, y, width, half, from, to, GradientVertical);
        PaintGradientRect(surface, x, toInt32(y + height / 2.0 - 1), width, half, to, from,
                          GradientVertical);
    } else {
        PaintGradientRect(surface, x, y, width, height, from, to, kind);
    }
}

void PaintGradientRect(DeviceContext& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t fromColour, int32_t toColour, int32_t kind) {
    // An empty or negative rectangle paints nothing, which also covers a mirrored half that comes
    // out as zero.
    if (width < 1 || height < 1) {
        return;
    }
    const int32_t pixelCount = mul32(width, height);
    // n is the highest table index the loops use. A 4 by 3 rectangle needs 3 across, 2 down and 4
    // + 3 - 2 = 5 on a diagonal, where t + c peaks at 2 + 3.
    const int32_t n = kind == GradientHorizontal ? width - 1
                      : kind == GradientVertical ? height - 1
                                                 : sub32(add32(width, height), 2);
    const std::vector<uint32_t> entries = ramp(n, fromColour, toColour);

    // Rows are stored bottom-up: row t from the top is buffer row height - 1 - t.
    std::vector<uint32_t> buffer;
    try {
        buffer.assign(static_cast<size_t>(pixelCount), 0);
    } catch (const std::bad_alloc&) {
        raise(ErrorNumber::OutOfMemory);
    }
    for (int32_t t = 0; t < height; ++t) {
        // The cast comes before the multiplication, so the row offset is computed in size_t.
        uint32_t* row = buffer.data() + static_cast<size_t>(height - 1 - t) * width;
        for (int32_t c = 0; c < width; ++c) {
            switch (kind) {
                case GradientHorizontal:
                    row[c] = entries[c];
                    break;
                case GradientVertical:
                    row[c] = entries[t];
                    break;
                case GradientDiagonalFalling:
                    row[c] = entries[t + c];
                    break;
                case GradientDiagonalRising:
                    // Counting rows from the bottom puts the first colour at the bottom left and
                    // the last at the top right; the falling kind runs from top left to bottom
                    // right.
                    row[c] = entries[height - 1 - t + c];
                    break;
                default:
                    break;  // an unknown kind leaves the rectangle black
            }
        }
    }
    BitmapInfoHeader header;
    header.biWidth = width;
    // A positive height declares the rows bottom-up, matching the order in which the buffer was
    // filled.
    header.biHeight = height;
    surface.StretchDIBits(x, y, width, height, 0, 0, width, height, buffer.data(), header,
                          DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace zv
