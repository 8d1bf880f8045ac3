// The oscilloscope's settings dialog on real windows, driven as the host and the user drive it.

#include "oscilloscope/frm_config.h"
#include "win32_toolkit_test_support.h"

#include <memory>
#include <thread>

#include "oscilloscope/oscillscope.h"
#include "platform/toolkit/per_thread_dialog.h"
#include "platform/toolkit/toolkit_choice.h"
#include "shared/ini_store.h"
#include "shared/library_folder.h"
#include "shared/scratch_folder.h"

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

}  // namespace
}  // namespace zv
