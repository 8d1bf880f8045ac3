#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zv::gstreamer {

// The elements of the build tree, found through GST_PLUGIN_PATH, and GStreamer set up once
// for the whole test program.
void initGstreamer();

// The variables that let a GStreamer program of its own find the elements of the build tree.
std::map<std::string, std::string> gstreamerEnvironment();

// The element names, in `zymvis list` order, with the classes they show.
struct ElementName {
    const char* element;
    const char* progId;
};
extern const std::vector<ElementName> ourElements;

// One video frame as 0x00RRGGBB pixels, rows top to bottom, whatever its format was.
struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    GstClockTime time = GST_CLOCK_TIME_NONE;
};

// Plays `pipeline` (gst-launch syntax, with an appsink named "sink") to its end and returns
// the frames the sink received. `onFrame` runs on the streaming thread after each frame,
// with the pipeline and the frames so far. An error message or a run of more than a minute
// fails the test; the error's text is put into `error` when it is given.
std::vector<Frame> framesOf(const std::string& pipeline,
                            const std::function<void(GstElement*, size_t)>& onFrame = {},
                            std::string* error = nullptr);

// Plays `pipeline` to its end: "" when it got there, else the first error message's text.
std::string playToEnd(GstElement* pipeline);

// A 16-bit WAV file of the demo music, `seconds` long at `rate`, with `channels` channels
// (the second one a little behind the first).
void writeDemoWav(const std::filesystem::path& file, int32_t rate, int32_t channels,
                  double seconds);

}  // namespace zv::gstreamer
