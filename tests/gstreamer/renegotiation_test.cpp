// A sink that changes its mind about the size mid-stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gst_support.h"
#include "scratch_folder.h"

namespace zv::gstreamer {
namespace {

// The sound lasts 30720 samples and a frame at 30 fps takes 1470, so 20.9 periods make 21 frames,
// the last one begun but not filled.
TEST(Renegotiation, FramesTakeTheNewSizeFromTheNextFrameOn) {
    const host::ScratchFolder scratch;
    // 30 buffers of 1024 samples: 21 frames at 30 fps.
    const std::string pipeline =
        "audiotestsrc num-buffers=30 samplesperbuffer=1024 wave=pink-noise ! "
        "audio/x-raw,rate=44100,channels=1 ! zymvisscope settings-folder=" +
        (scratch / "settings").string() +
        " ! capsfilter name=size caps=video/x-raw,width=320,height=200 ! "
        "appsink name=sink sync=false";
    // The callback gets the running pipeline and a frame count. Acting at exactly 10 changes the
    // caps once, leaving frames 0 to 9 in the old size.
    const std::vector<Frame> frames = framesOf(pipeline, [](GstElement* pipeline, size_t count) {
        if (count == 10) {
            // gst_bin_get_by_name hands over a new reference, which the unref below gives back.
            GstElement* size = gst_bin_get_by_name(GST_BIN(pipeline), "size");
            GstCaps* caps = gst_caps_from_string("video/x-raw,width=200,height=120");
            g_object_set(size, "caps", caps, nullptr);
            // The filter holds its own reference to the caps once the property is set, so this one
            // must be dropped here.
            gst_caps_unref(caps);
            gst_object_unref(size);
        }
    });
    ASSERT_EQ(frames.size(), 21u);
    for (size_t k = 0; k < frames.size(); ++k) {
        const bool changed = k >= 10;
        EXPECT_EQ(frames[k].width, changed ? 200 : 320) << "frame " << k;
        EXPECT_EQ(frames[k].height, changed ? 120 : 200) << "frame " << k;
        // The right size alone would not show that the element still draws after the change, so
        // one lit pixel per frame is required too.
        EXPECT_TRUE(std::any_of(frames[k].pixels.begin(), frames[k].pixels.end(),
                                [](uint32_t p) { return p != 0; }))
            << "frame " << k << " is black";
    }
}

TEST(Renegotiation, ANewFrameRateTimesTheFramesFromTheNextOneOn) {
    const host::ScratchFolder scratch;
    const std::string pipeline =
        "audiotestsrc num-buffers=30 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 ! "
        "zymvisscope settings-folder=" +
        (scratch / "settings").string() +
        " ! capsfilter name=rate caps=video/x-raw,framerate=30/1 ! appsink name=sink sync=false";
    const std::vector<Frame> frames = framesOf(pipeline, [](GstElement* pipeline, size_t count) {
        if (count == 10) {
            GstElement* rate = gst_bin_get_by_name(GST_BIN(pipeline), "rate");
            GstCaps* caps = gst_caps_from_string("video/x-raw,framerate=15/1");
            g_object_set(rate, "caps", caps, nullptr);
            gst_caps_unref(caps);
            gst_object_unref(rate);
        }
    });
    // Ten frames of 1470 samples, then frames of 2940 samples whose periods start before
    // the sound's end at 30720: six more.
    ASSERT_EQ(frames.size(), 16u);
    for (size_t k = 0; k < frames.size(); ++k) {
        // Each part is divided on its own because the comparison is exact to the nanosecond. Frame
        // 11 is due at 333333333 + 66666666 = 399999999, whereas a single fraction, 12 *
        // GST_SECOND / 30, would give 400000000.
        const GstClockTime expected =
            k < 10 ? k * GST_SECOND / 30 : 10 * GST_SECOND / 30 + (k - 10) * GST_SECOND / 15;
        EXPECT_EQ(frames[k].time, expected) << "frame " << k;
    }
}

}  // namespace
}  // namespace zv::gstreamer
