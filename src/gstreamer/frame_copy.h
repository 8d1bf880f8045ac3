#pragma once

#include <gst/video/video.h>

#include <cstdint>

namespace zv::gstreamer {

// Puts a surface's pixels (0x00RRGGBB, rows top to bottom, the frame's size) into a BGRx or
// RGBx video frame. Over a background (the base class's shaded previous frame) only the
// pixels the plug-in painted, those not black, replace it; otherwise every pixel is copied.
void copyToFrame(const uint32_t* pixels, GstVideoFrame& frame, bool overBackground);

}  // namespace zv::gstreamer
