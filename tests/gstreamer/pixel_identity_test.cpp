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

struct Case {
    const char* element;
    const char* progId;
    int32_t rate;
    int32_t channels;
    const char* format;
    bool trails;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.element) + "_" + std::to_string(c.rate) + "Hz_" +
           std::to_string(c.channels) + "ch_" + c.format + (c.trails ? "_trails" : "");
}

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

// Renders `c` with both hosts, each with its own settings folder, and compares every frame.
void expectTheSameFrames(const Case& c, const host::ScratchFolder& scratch) {
    const std::filesystem::path wav = scratch / "demo.wav";
    // A little over two seconds: sixty whole periods and one more that starts before the end.
    writeDemoWav(wav, c.rate, c.channels, 2.01);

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
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<Frame> frames =
        framesOf("filesrc location=" + wav.string() + " ! wavparse ! " + c.element +
                 " settings-folder=" + (scratch / "element-settings").string() +
                 (c.trails ? " trails=true" : "") + " ! video/x-raw,format=" + c.format +
                 ",width=320,height=200,framerate=30/1 ! appsink name=sink sync=false");
    ASSERT_EQ(frames.size(), 61u);
    for (size_t k = 0; k < frames.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05zu.png", k);
        const host::Picture expected = host::readPng(scratch / "render" / name);
        ASSERT_EQ(frames[k].width, expected.width);
        ASSERT_EQ(frames[k].height, expected.height);
        ASSERT_TRUE(frames[k].pixels == expected.pixels) << "frame " << k << " differs";
    }
}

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
    for (const char* host : {"render-settings", "element-settings"}) {
        std::filesystem::create_directories(scratch / host);
        std::ofstream(scratch / host / "Zym_vis.ini", std::ios::binary) << settings;
    }
    expectTheSameFrames(
        {"zymvisoscilloscope", "Zym_visOscillscope.Oscillscope", 44100, 1, "BGRx", false}, scratch);
    const std::string saved = contents(scratch / "element-settings/Zym_vis.ini");
    EXPECT_NE(saved.find("Data="), std::string::npos) << saved;
    EXPECT_EQ(saved, contents(scratch / "render-settings/Zym_vis.ini"));
}

INSTANTIATE_TEST_SUITE_P(Elements, PixelIdentity, testing::ValuesIn(cases()), nameOf);

}  // namespace
}  // namespace zv::gstreamer
