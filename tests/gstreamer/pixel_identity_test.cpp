// The elements and zymvis render draw the same frames from the same file, size and rate.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gst_support.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace zv::gstreamer {
namespace {

// One comparison: which element and class to show, the sound file to write, the pixel format to
// ask of the element, and whether both hosts draw trails.
struct Case {
    const char* element;
    const char* progId;
    int32_t rate;
    int32_t channels;
    const char* format;
    bool trails;
};

// Test names must be unique and hold only letters, digits and underscores, for example
// zymvisfire_44100Hz_2ch_BGRx_trails.
std::string nameOf(const testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.element) + "_" + std::to_string(c.rate) + "Hz_" +
           std::to_string(c.channels) + "ch_" + c.format + (c.trails ? "_trails" : "");
}

// Each element once with plain 44100 Hz mono, where no resampling or mixing is needed, then four
// cases that vary rate, channels, byte order and trails.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const ElementName& e : ourElements) {
        all.push_back({e.element, e.progId, 44100, 1, "BGRx", false});
    }
    // Resampled and mixed sound, the other byte order and trails take the same roads.
    all.push_back({"zymvisspectrum", "Zym_visSpectrum.Spectrum", 48000, 2, "BGRx", false});
    all.push_back({"zymvisplainbars", "Bars.PlainBars", 22050, 2, "RGBx", false});
    all.push_back({"zymvisoscilloscope", "Zym_visOscillscope.Oscillscope", 8000, 1, "RGBx", false});
    all.push_back({"zymvisfire", "Bars.Fire", 44100, 2, "BGRx", true});
    return all;
}

// The frames zymvis render writes for `c` from `wav`, with its own settings folder.
std::vector<host::Picture> renderedFrames(const Case& c, const host::ScratchFolder& scratch,
                                          const std::filesystem::path& wav) {
    std::vector<std::string> render{"render",
                                    "--plugin",
                                    c.progId,
                                    "--input",
                                    wav.string(),
                                    "--size",
                                    "320x200",
                                    "--fps",
                                    "30",
                                    "--out",
                                    (scratch / "render").string(),
                                    "--settings-folder",
                                    (scratch / "render-settings").string()};
    if (c.trails) {
        render.emplace_back("--trails");
    }
    const host::ProgramRun run = host::runZymvis(render);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<host::Picture> pictures;
    // The number of frames is not known here, so files are read from frame_00000.png up to the
    // first missing number. A failed run skips the loop and returns no pictures.
    for (size_t k = 0; run.exitCode == 0; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05zu.png", k);
        if (!std::filesystem::exists(scratch / "render" / name)) {
            break;
        }
        pictures.push_back(host::readPng(scratch / "render" / name));
    }
    return pictures;
}

// The frames the element of `c` makes from `wav`, with its own settings folder and
// `properties` besides.
std::vector<Frame> elementFrames(const Case& c, const host::ScratchFolder& scratch,
                                 const std::filesystem::path& wav,
                                 const std::string& properties = "") {
    // Size and frame rate repeat those given to zymvis render, since the pixels can only agree at
    // the same ones. With sync=false the sink takes frames as fast as they come instead of in real
    // time.
    return framesOf("filesrc location=" + wav.string() + " ! wavparse ! " + c.element +
                    " settings-folder=" + (scratch / "element-settings").string() +
                    (c.trails ? " trails=true " : " ") + properties +
                    " ! video/x-raw,format=" + c.format +
                    ",width=320,height=200,framerate=30/1 ! appsink name=sink sync=false");
}

// A little over two seconds: sixty whole periods and one more that starts before the end.
std::filesystem::path demoFile(const Case& c, const host::ScratchFolder& scratch) {
    const std::filesystem::path wav = scratch / "demo.wav";
    // 2.01 seconds at 30 fps are 60.3 periods, so both hosts owe 61 frames, the last one running
    // past the end of the sound.
    writeDemoWav(wav, c.rate, c.channels, 2.01);
    return wav;
}

// Renders `c` with both hosts and compares every frame.
void expectTheSameFrames(const Case& c, const host::ScratchFolder& scratch) {
    const std::filesystem::path wav = demoFile(c, scratch);
    const std::vector<host::Picture> expected = renderedFrames(c, scratch, wav);
    const std::vector<Frame> frames = elementFrames(c, scratch, wav);
    // The fixed count keeps two empty runs from passing as equal, and the size check below makes
    // indexing both lists by k valid.
    ASSERT_EQ(expected.size(), 61u);
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t k = 0; k < frames.size(); ++k) {
        ASSERT_EQ(frames[k].width, expected[k].width);
        ASSERT_EQ(frames[k].height, expected[k].height);
        // Compared inside ASSERT_TRUE so that a difference prints the frame number and not two
        // lists of 64000 pixels.
        ASSERT_TRUE(frames[k].pixels == expected[k].pixels) << "frame " << k << " differs";
    }
}

// Binary mode keeps the line ends as they are, so the comparison of two settings files is byte for
// byte.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PixelIdentity : public testing::TestWithParam<Case> {};

TEST_P(PixelIdentity, EveryFrameEqualsTheFrameOfZymvisRender) {
    const host::ScratchFolder scratch;
    expectTheSameFrames(GetParam(), scratch);
}

TEST(Settings, TheElementReadsTheFileAndSavesItWhenItGoesToNullAsZymvisDoes) {
    const host::ScratchFolder scratch;
    // Blocks in other colours, a double trace, and no Data key: the plug-in writes it back.
    const std::string settings =
        "[visOscillscope]\r\nColor1=255\r\nColor2=16711680\r\nColor3=65280\r\n"
        "Double=True\r\nStyle=2\r\n";
    // These are the folder names renderedFrames and elementFrames pass on, so both hosts start
    // from identical files and each saves to its own.
    for (const char* host : {"render-settings", "element-settings"}) {
        std::filesystem::create_directories(scratch / host);
        std::ofstream(scratch / host / "Zym_vis.ini", std::ios::binary) << settings;
    }
    expectTheSameFrames(
        {"zymvisoscilloscope", "Zym_visOscillscope.Oscillscope", 44100, 1, "BGRx", false}, scratch);
    // The element's pipeline has already gone to NULL inside framesOf, so its file is saved by
    // now.
    const std::string saved = contents(scratch / "element-settings/Zym_vis.ini");
    EXPECT_NE(saved.find("Data="), std::string::npos) << saved;
    // Equality alone would also hold if neither host had saved anything; the Data key above shows
    // that the file was written back.
    EXPECT_EQ(saved, contents(scratch / "render-settings/Zym_vis.ini"));
}

INSTANTIATE_TEST_SUITE_P(Elements, PixelIdentity, testing::ValuesIn(cases()), nameOf);

// The render without a shader shows what the plug-in painted in each frame. Where it painted a
// colour, the element must show that same colour; where it is black, an earlier frame may shine
// through.
TEST(Shader, FadesTheEarlierFramesUnderWhatThePlugInPaints) {
    const host::ScratchFolder scratch;
    const Case fire{"zymvisfire", "Bars.Fire", 44100, 1, "BGRx", false};
    const std::filesystem::path wav = demoFile(fire, scratch);
    const std::vector<host::Picture> painted = renderedFrames(fire, scratch, wav);
    const std::vector<Frame> frames = elementFrames(fire, scratch, wav, "shader=fade");
    ASSERT_EQ(frames.size(), painted.size());
    size_t faded = 0;
    for (size_t k = 0; k < frames.size(); ++k) {
        for (size_t i = 0; i < frames[k].pixels.size(); ++i) {
            if (painted[k].pixels[i] != 0) {
                ASSERT_EQ(frames[k].pixels[i], painted[k].pixels[i]) << "frame " << k;
            } else {
                // Adds one for each pixel that is black in the render but not in the element's
                // frame.
                faded += frames[k].pixels[i] != 0;
            }
        }
    }
    // Without this the test would pass with a shader that does nothing, or with no frames at all.
    EXPECT_GT(faded, 0u);
}

}  // namespace
}  // namespace zv::gstreamer
