/*
 * Keeps a list of the blits it receives, so that a test can check their geometry without looking
 * at pixels. BitBlt and StretchBlt both turn their arguments into a Copy and file it by raster
 * operation, in call order. The other calls do nothing and answer with fixed values, so whatever
 * they would have painted leaves no trace here. The lists grow from frame to frame until the test
 * empties them.
 */
#pragma once

// A device context that notes every rectangle copied onto it instead of painting, for
// checking which strip rows each piece of a frame shows.

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/device_context.h"

namespace zv {

// Equality compares the source by address, so two contexts with the same pixels still count as
// different sources.
struct Copy {
    const DeviceContext* source;
    int32_t x, y, width, height;
    int32_t sourceX, sourceY, sourceWidth, sourceHeight;
    bool operator==(const Copy&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Copy& c) {
    return out << "{" << c.source << " to " << c.x << "," << c.y << " " << c.width << "x"
               << c.height << " from " << c.sourceX << "," << c.sourceY << " " << c.sourceWidth
               << "x" << c.sourceHeight << "}";
}

class CopyRecorder final : public DeviceContext {
  public:
    // Copies with SRCCOPY in order; the black clear is kept apart.
    std::vector<Copy> copies;
    // Any operation other than SRCCOPY lands here, whatever it paints.
    std::vector<Copy> clears;

    // The copies whose destination starts at column x.
    std::vector<Copy> at(int32_t x) const {
        std::vector<Copy> out;
        for (const Copy& c : copies) {
            if (c.x == x) {
                out.push_back(c);
            }
        }
        return out;
    }

    // BitBlt has no source size of its own; the destination size is noted for both, so an unscaled
    // copy equals a StretchBlt with the same sizes.
    bool BitBlt(int32_t x, int32_t y, int32_t cx, int32_t cy, DeviceContext* src, int32_t x1,
                int32_t y1, uint32_t rop) override {
        (rop == SRCCOPY ? copies : clears).push_back({src, x, y, cx, cy, x1, y1, cx, cy});
        return true;
    }
    bool StretchBlt(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, DeviceContext* src,
                    int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc, uint32_t rop) override {
        (rop == SRCCOPY ? copies : clears)
            .push_back({src, xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc});
        return true;
    }
    int32_t StretchDIBits(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          const void*, const BitmapInfoHeader&, uint32_t, uint32_t) override {
        return 0;
    }
    Colour GetPixel(int32_t, int32_t) override { return 0xFFFFFFFF; }
    Colour SetPixel(int32_t, int32_t, Colour colour) override { return colour; }
    GdiObject CreatePen(int32_t, int32_t, Colour) override { return 0; }
    GdiObject CreateSolidBrush(Colour) override { return 0; }
    GdiObject SelectObject(GdiObject) override { return 0; }
    bool DeleteObject(GdiObject) override { return false; }
    bool MoveToEx(int32_t, int32_t) override { return false; }
    bool LineTo(int32_t, int32_t) override { return false; }
    int32_t FillRect(const Rect&, GdiObject) override { return 0; }
};

}  // namespace zv
