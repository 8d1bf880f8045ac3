/*
 * Checks how the six oscilloscope settings travel between the settings file, the thread's record
 * and the dialog's controls. Creating an Oscillscope reads the file into the record and loads the
 * dialog, hidden; releasing it unloads the dialog and writes the record back. The record belongs
 * to the thread, so it outlives single objects, and objects on one thread share both it and the
 * dialog. Each body therefore runs on a new thread, and where one loops over cases, what an
 * earlier case left in the file has to be removed or overwritten.
 */
#include "oscilloscope/oscilloscope_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"
#include "platform/offscreen/offscreen_user.h"
#include "platform/toolkit/per_thread_dialog.h"

namespace zv {
namespace {

using ScopeDialog = PerThreadDialog<oscilloscope::frmConfig>;
using Keys = std::vector<std::pair<std::string, std::string>>;

using OscilloscopeSettingsTest = OscilloscopeTest;

TEST_F(OscilloscopeSettingsTest, FirstRunReadsOnesAndTheReleaseWritesThemInKeyOrder) {
    onOwnThread([] {
        {
            const Oscillscope scope;
            // With no file, each number reads as 1 and Double as true, which is held as -1 and
            // saved as "True".
            EXPECT_EQ(threadFields(), (Fields{1, 1, 1, -1, 1, 1}));
            EXPECT_TRUE(ScopeDialog::loaded());
            EXPECT_FALSE(oscilloscopeDialog().visible());
            // Creating reads only.
            EXPECT_TRUE(fileLines().empty());
        }
        EXPECT_FALSE(ScopeDialog::loaded());
        EXPECT_EQ(fileLines(), sectionLines({"1", "1", "1", "True", "1", "1"}));
    });
}

TEST_F(OscilloscopeSettingsTest, FileTextsBecomeTheRecord) {
    // Keys absent from a case must come out as the first-run values. A nonzero number such as 7
    // makes Double -1, its words match in either letter case, and -1 passes for Style and Data,
    // unlike the 5 and 4 refused in the next test.
    const struct {
        Keys file;
        Fields record;
    } cases[] = {
        {{{"Style", "2"}, {"Data", "3"}}, {1, 1, 1, -1, 2, 3}},
        {{{"Color1", "65280"}, {"Color3", "255"}, {"Style", "0"}}, {65280, 1, 255, -1, 0, 1}},
        {{{"Double", "0"}}, {1, 1, 1, 0, 1, 1}},
        {{{"Double", "False"}}, {1, 1, 1, 0, 1, 1}},
        {{{"Double", "false"}}, {1, 1, 1, 0, 1, 1}},
        {{{"Double", "tRUE"}}, {1, 1, 1, -1, 1, 1}},
        {{{"Double", "7"}, {"Style", "-1"}, {"Data", "-1"}}, {1, 1, 1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.front().first + "=" + c.file.front().second);
        writeSettings(c.file);
        onOwnThread([&] {
            const Oscillscope scope;
            EXPECT_EQ(threadFields(), c.record);
        });
        // The release saved all six keys. Left in place, the first case's Data of 3 would be read
        // by the second, which names no Data and expects 1.
        std::filesystem::remove(iniFile());
    }
}

// A thread whose record holds 1, 2, 3, false, 0, 0 meets a file of other values with one bad
// text: the fields before the bad key are replaced, the rest keep what they had. A value the
// dialog cannot show fails the creation after the whole record was read.
TEST_F(OscilloscopeSettingsTest, ABadValueFailsTheCreationWithTheFieldsBeforeItReplaced) {
    // Error 13 is a text that cannot be converted, 6 a number too large for its field (2147483648
    // is one past the 32-bit maximum, 40000 is above the 16-bit 32767), and 380 a value that
    // converts but that a control refuses.
    const struct {
        std::string key;
        std::string text;
        int32_t error;
        Fields record;
    } cases[] = {
        {"Color1", "abc", 13, {1, 2, 3, 0, 0, 0}},
        {"Color3", "2147483648", 6, {65280, 65535, 3, 0, 0, 0}},
        {"Double", "yes", 13, {65280, 65535, 255, 0, 0, 0}},
        {"Style", "40000", 6, {65280, 65535, 255, -1, 0, 0}},
        {"Style", "5", 380, {65280, 65535, 255, -1, 5, 3}},
        {"Data", "4", 380, {65280, 65535, 255, -1, 2, 4}},
        {"Color2", "-1", 380, {65280, -1, 255, -1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.text);
        onOwnThread([&] {
            // Writes all six keys, so whatever the previous case left in the file is replaced
            // without removing it.
            writeSettings({{"Color1", "1"},
                           {"Color2", "2"},
                           {"Color3", "3"},
                           {"Double", "False"},
                           {"Style", "0"},
                           {"Data", "0"}});
            {
                // Released again, so that the failing creation loads the dialog anew.
                const Oscillscope before;
            }
            // Must follow the release above, whose save would overwrite these values. The case's
            // pair comes last because pairs are written in order, so its text replaces the good
            // one for the same key.
            writeSettings({{"Color1", "65280"},
                           {"Color2", "65535"},
                           {"Color3", "255"},
                           {"Double", "True"},
                           {"Style", "2"},
                           {"Data", "3"},
                           {c.key, c.text}});
            EXPECT_EQ(errorOf([] { Oscillscope failing; }), c.error);
            EXPECT_EQ(threadFields(), c.record);
        });
    }
}

TEST_F(OscilloscopeSettingsTest, DoConfigAfterTheCloseBoxShowsAFreshDialogOfTheCurrentRecord) {
    onOwnThread([] {
        Oscillscope scope;
        scope.doConfig();
        oscilloscope::frmConfig& dialog = oscilloscopeDialog();
        EXPECT_TRUE(dialog.visible());

        OffscreenUser::closeBox(dialog.window());
        EXPECT_FALSE(ScopeDialog::loaded());
        EXPECT_EQ(fileLines(), sectionLines({"1", "1", "1", "True", "1", "1"}));

        // As the next object's creation would.
        OscilloscopeSettings& settings = oscilloscopeThreadState().settings;
        // Changes the record behind the unloaded dialog's back; the controls can show these values
        // only if doConfig loads them anew.
        settings.Color3 = 255;
        settings.Double = 0;
        settings.Style = 2;
        settings.Data = 3;
        scope.doConfig();
        // The reference was taken before the close box, so the dialog object has to stay in place
        // across an unload and a reload.
        EXPECT_TRUE(dialog.visible());
        EXPECT_EQ(dialog.lblOscilliscope(2).backColor(), 255u);
        EXPECT_EQ(dialog.chkConfig().value(), checkClear);
        EXPECT_EQ(dialog.cboConfig().listIndex(), 2);
        EXPECT_EQ(dialog.cboData().listIndex(), 3);
    });
}

TEST_F(OscilloscopeSettingsTest, ASecondObjectRereadsTheFileAndItsReleaseUnloadsTheSharedDialog) {
    onOwnThread([] {
        Oscillscope first;
        oscilloscope::frmConfig& dialog = oscilloscopeDialog();
        // Puts Style 2 in the record only. No file exists yet, so the second object's creation
        // reads the first-run values over it.
        OffscreenUser::pick(dialog.cboConfig(), 2);
        {
            // The edit was never written, so the file's Style comes back; the dialog, already
            // loaded, still shows the edit.
            const Oscillscope second;
            EXPECT_EQ(threadFields(), (Fields{1, 1, 1, -1, 1, 1}));
            EXPECT_EQ(dialog.cboConfig().listIndex(), 2);
        }
        // The dialog goes although `first` is still alive, and the save takes Style from the
        // record, 1, not from the list, which showed 2.
        EXPECT_FALSE(ScopeDialog::loaded());
        EXPECT_EQ(fileLines(), sectionLines({"1", "1", "1", "True", "1", "1"}));

        // The next frame loads the dialog again, hidden, from the record.
        RasterSurface host(4, 4);
        // Data 1 spans 1000 samples, and a block too short for its span ends the frame with an
        // error, hence 1001 elements.
        std::vector<int16_t> block(1001, 0);
        ArrayView<int16_t> samples(block.data(), 0, 1001);
        float height = 4, width = 4;
        first.drawVis(host, samples, height, width);
        EXPECT_TRUE(ScopeDialog::loaded());
        EXPECT_FALSE(dialog.visible());
        // The list is filled from the record's Style, 1; the earlier pick of 2 went with the
        // unloaded dialog.
        EXPECT_EQ(dialog.cboConfig().listIndex(), 1);
    });
}

}  // namespace
}  // namespace zv
