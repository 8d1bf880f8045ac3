/*
 * Stands in for a device context and keeps a log of pens, moves and lines. MoveToEx sets the
 * current point; LineTo records a segment from there in the selected pen's colour and moves the
 * point on. Calls that paint in other ways do nothing and return fixed values.
 */
#pragma once

// A device context that records the engines' pen and line calls instead of painting, for
// checking the paths they draw.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/device_context.h"

namespace zv {

struct Segment {
    int32_t x0, y0, x1, y1;
    Colour colour;
    bool operator==(const Segment&) const = default;
};

class RecordingContext : public DeviceContext {
  public:
    // Created pens are numbered from 100, so this handle never equals one of theirs.
    static constexpr GdiObject startingPen = 1;

    std::vector<Segment> segments;
    std::vector<Colour> pixelColours;
    std::vector<int32_t> moves;  // x of every move, in order
    GdiObject selectedPen = startingPen;
    int32_t livePens = 0;

    bool BitBlt(int32_t, int32_t, int32_t, int32_t, DeviceContext*, int32_t, int32_t,
                uint32_t) override {
        return true;
    }
    bool StretchBlt(int32_t, int32_t, int32_t, int32_t, DeviceContext*, int32_t, int32_t, int32_t,
                    int32_t, uint32_t) override {
        return true;
    }
    int32_t StretchDIBits(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          const void*, const BitmapInfoHeader&, uint32_t, uint32_t) override {
        return 0;
    }
    Colour GetPixel(int32_t, int32_t) override { return 0; }
    Colour SetPixel(int32_t, int32_t, Colour colour) override {
        pixelColours.push_back(colour);
        return colour;
    }
    GdiObject CreatePen(int32_t, int32_t, Colour colour) override {
        ++livePens;
        pens_[nextPen_] = colour;
        return nextPen_++;
    }
    GdiObject CreateSolidBrush(Colour) override { return 0; }
    // Returns the former handle, which lets a caller put it back; a test then finds startingPen in
    // selectedPen.
    GdiObject SelectObject(GdiObject object) override {
        const GdiObject previous = selectedPen;
        selectedPen = object;
        return previous;
    }
    bool DeleteObject(GdiObject object) override {
        // Only a handle still in the map lowers the count, so deleting one twice counts once.
        livePens -= pens_.erase(object) != 0 ? 1 : 0;
        return true;
    }
    bool MoveToEx(int32_t x, int32_t y) override {
        x_ = x;
        y_ = y;
        moves.push_back(x);
        return true;
    }
    bool LineTo(int32_t x, int32_t y) override {
        // The colour is looked up when the line is drawn, so deleting the pen later leaves the
        // segment unchanged. A handle without a created pen gives 0.
        segments.push_back({x_, y_, x, y, pens_.count(selectedPen) ? pens_[selectedPen] : 0});
        x_ = x;
        y_ = y;
        return true;
    }
    int32_t FillRect(const Rect&, GdiObject) override { return 1; }

  private:
    std::map<GdiObject, Colour> pens_;
    GdiObject nextPen_ = 100;
    int32_t x_ = 0, y_ = 0;
};

}  // namespace zv
