/*
 * Copies a surface into a video frame row by row, with a straight memory copy where the layouts
 * agree and pixel by pixel where channels must be reordered or the background kept.
 */
#include "gstreamer/frame_copy.h"

#include <bit>
#include <cstring>

namespace zv::gstreamer {
namespace {

// The byte offsets of red, green and blue within a pixel of the frame's format.
struct Layout {
    int red;
    int green;
    int blue;
};

void copyRow(const uint32_t* pixels, uint8_t* row, int32_t width, Layout layout,
             bool overBackground) {
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        // The whole word is tested, so a pixel painted pure black also lets the background
        // through.
        if (overBackground && p == 0) {
            continue;
        }
        uint8_t* out = row + 4 * x;
        // Shifts take the colours from the value, so this works in either byte order.
        out[layout.red] = static_cast<uint8_t>(p >> 16);
        out[layout.green] = static_cast<uint8_t>(p >> 8);
        out[layout.blue] = static_cast<uint8_t>(p);
        out[3] = 0;
    }
}

}  // namespace

void copyToFrame(const uint32_t* pixels, GstVideoFrame& frame, bool overBackground) {
    const int32_t width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int32_t height = GST_VIDEO_FRAME_HEIGHT(&frame);
    const int32_t stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    auto* data = static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    const bool bgrx = GST_VIDEO_FRAME_FORMAT(&frame) == GST_VIDEO_FORMAT_BGRx;
    const Layout layout = bgrx ? Layout{2, 1, 0} : Layout{0, 1, 2};
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Rows of the frame lie stride bytes apart, which may be more than width * 4, while the
        // surface's rows follow each other without gaps.
        uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
        // A surface pixel in memory is already a BGRx pixel on a little-endian machine.
        if (bgrx && !overBackground && std::endian::native == std::endian::little) {
            std::memcpy(row, source, static_cast<size_t>(width) * 4);
        } else {
            copyRow(source, row, width, layout, overBackground);
        }
    }
}

}  // namespace zv::gstreamer
