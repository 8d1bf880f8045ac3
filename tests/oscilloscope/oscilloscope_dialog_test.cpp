/*
 * Drives the oscilloscope's settings dialog through simulated picks, clicks and key presses, and
 * checks what each does to the controls, the thread's settings record and the settings file. The
 * fixture writes a file first; a body on its own thread then creates an Oscillscope, which reads
 * that file into the record and loads the dialog from it. User actions change the record at once,
 * but the file only follows when the dialog is unloaded or its thread ends. That is why the file
 * is compared inside the thread, where it must still be unchanged, and again after the join.
 */
#include "oscilloscope/frm_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"
#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/offscreen/offscreen_user.h"
#include "platform/toolkit/per_thread_dialog.h"

namespace zv {
namespace {

using ScopeDialog = PerThreadDialog<oscilloscope::frmConfig>;

// The file as the fixture writes it; finding these lines again after an edit proves that the edit
// has reached only the record. Colours keep red in the low byte, so 65280 (0x00FF00) is green,
// 65535 (0x00FFFF) yellow and 255 red.
const std::vector<std::string> greenYellowRed =
    sectionLines({"65280", "65535", "255", "False", "2", "3"});

class OscilloscopeDialogTest : public OscilloscopeTest {
  protected:
    OscilloscopeDialogTest() {
        writeSettings({{"Color1", "65280"},
                       {"Color2", "65535"},
                       {"Color3", "255"},
                       {"Double", "False"},
                       {"Style", "2"},
                       {"Data", "3"}});
    }
    // An installed handler may capture a test body's locals by reference, and those are gone when
    // this runs, so it must not stay behind for the next test.
    ~OscilloscopeDialogTest() override { offscreenToolkit().answerColourPickers(nullptr); }
};

TEST_F(OscilloscopeDialogTest, ControlsShowTheRecordAndEachWritesItsFieldAtOnce) {
    onOwnThread([] {
        const Oscillscope scope;
        oscilloscope::frmConfig& dialog = oscilloscopeDialog();
        const WindowDesign& design = dialog.window().design();
        EXPECT_EQ(design.caption, "Zym_Scope");
        EXPECT_EQ(design.clientWidth, 335);
        EXPECT_EQ(design.clientHeight, 204);
        EXPECT_EQ(dialog.lblOscilliscope(0).backColor(), 65280u);
        EXPECT_EQ(dialog.lblOscilliscope(1).backColor(), 65535u);
        EXPECT_EQ(dialog.lblOscilliscope(2).backColor(), 255u);
        EXPECT_EQ(dialog.lblOscilliscope(2).caption(), "HightColor");
        EXPECT_EQ(dialog.chkConfig().value(), checkClear);
        EXPECT_EQ(dialog.cboConfig().listIndex(), 2);
        EXPECT_EQ(dialog.cboData().listIndex(), 3);

        OffscreenUser::pick(dialog.cboConfig(), 0);
        OffscreenUser::pick(dialog.cboData(), 1);
        EXPECT_EQ(threadFields(), (Fields{65280, 65535, 255, 0, 0, 1}));

        // Only a left-button release sets Double; the right button and the space bar do not.
        OffscreenUser::releaseMouse(dialog.chkConfig(), leftButton);
        EXPECT_EQ(oscilloscopeThreadState().settings.Double, -1);
        OffscreenUser::releaseMouse(dialog.chkConfig(), rightButton);
        OffscreenUser::pressSpace(dialog.chkConfig());
        EXPECT_EQ(dialog.chkConfig().value(), checkClear);
        EXPECT_EQ(oscilloscopeThreadState().settings.Double, -1);
        // Box and record disagree here: clear against -1. The release ticks the box and stores its
        // new state, so Double stays -1; flipping the record instead would give 0. The release
        // after it clears both.
        OffscreenUser::releaseMouse(dialog.chkConfig(), leftButton);
        EXPECT_EQ(oscilloscopeThreadState().settings.Double, -1);
        OffscreenUser::releaseMouse(dialog.chkConfig(), leftButton);
        EXPECT_EQ(oscilloscopeThreadState().settings.Double, 0);

        // "Close" hides and writes nothing.
        dialog.show();
        OffscreenUser::click(dialog.cmdOk());
        EXPECT_TRUE(ScopeDialog::loaded());
        EXPECT_FALSE(dialog.visible());
        // The record already holds Style 0 and Data 1, while the file keeps 2 and 3 until this
        // body has ended.
        EXPECT_EQ(fileLines(), greenYellowRed);
    });
    EXPECT_EQ(fileLines(), sectionLines({"65280", "65535", "255", "False", "0", "1"}));
}

TEST_F(OscilloscopeDialogTest, AChosenColourRepaintsTheStripAtOnceAndReachesTheFileOnUnload) {
    std::vector<ColourRequest> requests;
    std::optional<Colour> answer = 0x00FF0000;
    // Captures by reference, so that emptying `answer` later turns the next request into a
    // cancelled one.
    offscreenToolkit().answerColourPickers([&](const ColourRequest& request) {
        requests.push_back(request);
        return answer;
    });
    onOwnThread([&] {
        const Oscillscope scope;
        oscilloscope::frmConfig& dialog = oscilloscopeDialog();
        RasterSurface& strip = rasterOf(dialog.pic());
        // The top row shows HightColor: red, then the blue chosen for it.
        const auto topRow = [&] {
            return std::vector<uint32_t>(strip.pixels(), strip.pixels() + strip.width());
        };
        const auto row = [&](uint32_t pixel) {
            return std::vector<uint32_t>(static_cast<size_t>(strip.width()), pixel);
        };
        // The record's 255 is red as a Colour; a raster pixel is 0x00RRGGBB, so the same red reads
        // 0xFF0000 here.
        EXPECT_EQ(topRow(), row(0xFF0000));

        OffscreenUser::click(dialog.lblOscilliscope(2));
        EXPECT_EQ(oscilloscopeThreadState().settings.Color3, 0x00FF0000);
        EXPECT_EQ(dialog.lblOscilliscope(2).backColor(), 0x00FF0000u);
        EXPECT_EQ(topRow(), row(0x0000FF));

        // Cancelling leaves label, field and strip as they were.
        answer.reset();
        const std::vector<uint32_t> painted = pixelsOf(strip);
        OffscreenUser::click(dialog.lblOscilliscope(0));
        EXPECT_EQ(dialog.lblOscilliscope(0).backColor(), 65280u);
        EXPECT_EQ(threadFields(), (Fields{65280, 65535, 0x00FF0000, 0, 2, 3}));
        EXPECT_EQ(pixelsOf(strip), painted);
        EXPECT_EQ(fileLines(), greenYellowRed);
    });
    // The picker starts from the colour it gave last, for whichever label.
    ASSERT_EQ(requests.size(), 2u);
    for (const ColourRequest& request : requests) {
        EXPECT_EQ(request.title, "Zym_Scope : Choice Color");
        EXPECT_EQ(request.flags, CC_RGBINIT);
    }
    EXPECT_EQ(requests[0].start, 0u);
    EXPECT_EQ(requests[1].start, 0x00FF0000u);
    // 16711680 is the chosen 0x00FF0000 in decimal; Color1, whose picker was cancelled, keeps
    // 65280.
    EXPECT_EQ(fileLines(), sectionLines({"65280", "65535", "16711680", "False", "2", "3"}));
}

TEST_F(OscilloscopeDialogTest, TheDialogSavesOnceMoreWhenItsThreadGoes) {
    std::unique_ptr<Oscillscope> scope;
    onOwnThread([&] {
        scope = std::make_unique<Oscillscope>();
        OffscreenUser::pick(oscilloscopeDialog().cboData(), 0);
    });
    // The object outlived its thread, so no terminator wrote the file: the dialog's final
    // destruction did.
    EXPECT_EQ(fileLines(), sectionLines({"65280", "65535", "255", "False", "2", "0"}));
    // Released only after the file was compared, so nothing this destructor does can account for
    // the lines found.
    scope.reset();
}

}  // namespace
}  // namespace zv
