// What the elements cannot do ends the pipeline with a message that says why, never a crash
// or a stall.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gst_support.h"
#include "scratch_folder.h"

namespace zv::gstreamer {
namespace {

// The rate is asked for by the caps after the element, so the refusal comes while the pipeline
// negotiates. Passing &error hands the failure to the test instead of letting framesOf fail it.
TEST(Negotiation, AFrameRateBeyondExactTimingFailsWithItsCause) {
    const host::ScratchFolder scratch;
    std::string error;
    const std::vector<Frame> frames =
        framesOf("audiotestsrc num-buffers=10 ! zymvisplainbars settings-folder=" +
                     (scratch / "settings").string() +
                     " ! video/x-raw,framerate=1000001/1000000 ! appsink name=sink sync=false",
                 {}, &error);
    EXPECT_TRUE(frames.empty());
    EXPECT_NE(error.find("cannot time frames at 1000001/1000000 fps"), std::string::npos) << error;
}

TEST(Errors, AnObjectThatWillNotBeCreatedStopsThePipelineWithThePlugInsError) {
    const host::ScratchFolder scratch;
    // An ofstream creates the file but not its folder, and the settings must be there before the
    // pipeline starts.
    std::filesystem::create_directories(scratch / "settings");
    std::ofstream(scratch / "settings/Zym_vis.ini", std::ios::binary)
        << "[visSpectrum]\r\nZoom=1000000000\r\n";
    std::string error;
    framesOf("audiotestsrc num-buffers=10 ! zymvisspectrum settings-folder=" +
                 (scratch / "settings").string() + " ! appsink name=sink sync=false",
             {}, &error);
    // The whole text is compared, so the class name, error number and description must all reach
    // the bus message unchanged.
    EXPECT_EQ(error, "cannot create Zym_visSpectrum.Spectrum: error 6: Overflow");
}

}  // namespace
}  // namespace zv::gstreamer
