// The oscilloscope's settings dialog on real windows, driven as the host and the user drive it.

#include "oscilloscope/frm_config.h"
#include "win32_toolkit_test_support.h"

#include <algorithm>
#include <memory>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "oscilloscope/oscillscope.h"
#include "platform/raster/raster_surface.h"
#include "platform/toolkit/per_thread_dialog.h"
#include "platform/toolkit/toolkit_choice.h"
#include "platform/win32/dib_section_surface.h"
#include "shared/ini_store.h"
#include "shared/library_folder.h"
#include "shared/scratch_folder.h"
#include "support/error_of.h"

namespace zv {
namespace {

class OscilloscopeOnWindowsTest : public ::testing::Test {
  protected:
    OscilloscopeOnWindowsTest() {
        chooseToolkit(&win32Toolkit());
        setLibraryFolder(folder.path().string());
    }
    ~OscilloscopeOnWindowsTest() override {
        setLibraryFolder("");
        chooseToolkit(nullptr);
    }

    test::ScratchFolder folder;
};

TEST_F(OscilloscopeOnWindowsTest, DoConfigShowsTheDialogWhoseControlsWriteTheSettings) {
    const char* const keys[][2] = {{"Color1", "65280"}, {"Color2", "65535"}, {"Color3", "255"},
                                   {"Double", "False"}, {"Style", "2"},      {"Data", "3"}};
    for (const auto& [key, value] : keys) {
        WriteIniValue("visOscillscope", key, value, settingsFile());
    }
    // A thread of its own, whose settings and dialog start afresh and go when it ends.
    std::thread([] {
        const ClassInfo& scope = Oscillscope::classInfo();
        std::unique_ptr<Plugin> object = scope.create();
        oscilloscope::frmConfig& dialog = oscilloscopeDialog();
        HWND frame = handleOf(dialog.window());
        EXPECT_FALSE(::IsWindowVisible(frame));

        scope.findMethod("doConfig")->invoke(*object, {});
        EXPECT_TRUE(::IsWindowVisible(frame));
        char caption[32] = {};
        ::GetWindowTextA(frame, caption, sizeof caption);
        EXPECT_STREQ(caption, "Zym_Scope");
        // The strip was painted through GDI when it came into being: HightColor on top.
        EXPECT_EQ(dialog.pic().deviceContext().GetPixel(0, 0), 255u);

        HWND style = handleOf(dialog.cboConfig());
        EXPECT_EQ(::SendMessageA(style, CB_GETCURSEL, 0, 0), 2);
        pressKey(style, VK_UP);
        EXPECT_EQ(oscilloscopeThreadState().settings.Style, 1);
        ::SendMessageA(handleOf(dialog.chkConfig()), BM_CLICK, 0, 0);
        EXPECT_EQ(oscilloscopeThreadState().settings.Double, -1);

        // "Close" hides the window and writes nothing.
        ::SendMessageA(handleOf(dialog.cmdOk()), BM_CLICK, 0, 0);
        EXPECT_FALSE(::IsWindowVisible(frame));
        EXPECT_EQ(ReadIniValue("visOscillscope", "Style", settingsFile(), ""), "2");

        // The close box unloads the dialog, which writes the settings.
        scope.findMethod("doConfig")->invoke(*object, {});
        ::SendMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindow(frame));
        EXPECT_FALSE(PerThreadDialog<oscilloscope::frmConfig>::loaded());
        EXPECT_EQ(ReadIniValue("visOscillscope", "Style", settingsFile(), ""), "1");
        EXPECT_EQ(ReadIniValue("visOscillscope", "Double", settingsFile(), ""), "True");
        object.reset();
        pumpMessages();
    }).join();
}

struct Drawn {
    std::vector<int32_t> statuses;
    std::vector<uint32_t> pixels;
};

// Frames of every area in `areas` on a host surface of 8 x 8 grey pixels, by an object of a
// thread of its own with the dialog of the chosen toolkit.
template <class Host>
Drawn drawFrames(Toolkit* toolkit, const std::vector<std::pair<float, float>>& areas) {
    chooseToolkit(toolkit);
    Drawn drawn;
    std::thread([&] {
        const ClassInfo& scope = Oscillscope::classInfo();
        std::unique_ptr<Plugin> object = scope.create();
        std::vector<int16_t> samples(1001);
        for (size_t j = 0; j < samples.size(); ++j) {
            samples[j] = static_cast<int16_t>(static_cast<int32_t>(j * 7919 % 65536) - 32768);
        }
        for (const auto& [height, width] : areas) {
            Host host(8, 8);
            host.clear(0x808080);
            const Value args[] = {Value::ofSurface(&host),
                                  Value::ofArray(ArrayView<int16_t>(samples.data(), 0, 1001)),
                                  Value::ofFloat(height), Value::ofFloat(width)};
            drawn.statuses.push_back(errorOf([&] {
                                         scope.findMethod("drawVis")->invoke(
                                             *object, std::span<const Value>(args));
                                     }).value_or(0));
            drawn.pixels.insert(drawn.pixels.end(), host.pixels(), host.pixels() + 64);
        }
        object.reset();
        pumpMessages();
    }).join();
    chooseToolkit(nullptr);
    return drawn;
}

// A strip of no area has no DIB section: its context holds GDI's stock bitmap of one black
// pixel, which a copy from (0, 0) still copies. The portable strip does the same.
TEST_F(OscilloscopeOnWindowsTest, AStripOfNoAreaCopiesAsOnTheOffscreenToolkit) {
    const std::vector<std::pair<float, float>> areas = {{0, 0},   {0.4f, 0.4f}, {100, 0},
                                                        {0, 100}, {0.5f, 100},  {8, 8}};
    for (const char* style : {"1", "2"}) {
        SCOPED_TRACE(std::string("Style ") + style);
        WriteIniValue("visOscillscope", "Style", style, settingsFile());
        WriteIniValue("visOscillscope", "Data", "0", settingsFile());
        WriteIniValue("visOscillscope", "Double", "False", settingsFile());
        const Drawn onWindows = drawFrames<DibSectionSurface>(&win32Toolkit(), areas);
        const Drawn offscreen = drawFrames<RasterSurface>(nullptr, areas);
        EXPECT_EQ(onWindows.statuses, offscreen.statuses);
        EXPECT_EQ(onWindows.pixels, offscreen.pixels);
        EXPECT_NE(std::count(offscreen.pixels.begin(), offscreen.pixels.end(), 0u), 0)
            << "no pixel copied from the stock bitmap";
    }
}

}  // namespace
}  // namespace zv
