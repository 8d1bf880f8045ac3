/*
 * Checks how analyser objects, the settings record and the dialog live and die together on one
 * thread. Objects share the thread's record and dialog: creating one reloads the record from the
 * file, while destroying one unloads the dialog and saves the record. Showing the dialog or
 * drawing a frame loads it again. Each test runs on its own thread, so no record or dialog carries
 * over from another test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/offscreen/offscreen_user.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

using Lines = std::vector<std::string>;

// Compares whole lines, so "PosX=1" is not found in "PosX=10".
bool holds(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SpectrumLifecycle, TwoObjectsOnOneThreadShareOneRecordAndOneDialog) {
    SettingsFolder folder;
    onOwnThread([&] {
        auto first = std::make_unique<Spectrum>();
        auto second = std::make_unique<Spectrum>();
        spectrum::frmConfig& dialog = SpectrumDialog::touch();

        // A change in the dialog shows in the next frame of both.
        OffscreenUser::pick(dialog.cboSpec(0), 2);
        Levels levels;
        levels.values[20] = 0.05f;
        RasterSurface a(64, 48), b(64, 48);
        drawFrame(*first, a, levels, 48, 64);
        drawFrame(*second, b, levels, 48, 64);
        EXPECT_EQ(rowsOf(a), rowsOf(b));
        // Rules out that the two frames are equal merely because both are blank.
        EXPECT_NE(rowsOf(a), rowsOf(RasterSurface(64, 48)));

        // Destroying either object unloads the shared dialog and saves, even though the other is
        // still in use. The next frame of the survivor loads the dialog again, hidden and with the
        // pick intact.
        first.reset();
        EXPECT_FALSE(SpectrumDialog::loaded());
        EXPECT_TRUE(holds(folder.lines(), "DrawStyle=2"));

        drawFrame(*second, b, levels, 48, 64);
        EXPECT_TRUE(SpectrumDialog::loaded());
        EXPECT_FALSE(dialog.visible());
        EXPECT_EQ(dialog.cboSpec(0).listIndex(), 2);
    });
}

TEST(SpectrumLifecycle, ANewObjectReloadsTheRecordAndHidesTheDialog) {
    SettingsFolder folder;
    folder.write({"DrawStyle=0"});
    onOwnThread([&] {
        Spectrum first;
        spectrum::frmConfig& dialog = SpectrumDialog::touch();
        first.doConfig();
        EXPECT_TRUE(dialog.visible());
        OffscreenUser::pick(dialog.cboSpec(0), 2);

        // The file's value replaces the unsaved change; the list keeps showing it.
        Spectrum second;
        EXPECT_FALSE(dialog.visible());
        EXPECT_EQ(spectrumModule().settings.DrawStyle, 0);
        EXPECT_EQ(dialog.cboSpec(0).listIndex(), 2);
    });
}

TEST(SpectrumLifecycle, DoConfigCreatesAnUnloadedDialogAndReturnsItsLoadFailure) {
    SettingsFolder folder;
    onOwnThread([&] {
        Spectrum object;
        spectrum::frmConfig& dialog = SpectrumDialog::touch();
        OffscreenUser::closeBox(dialog.window());
        ASSERT_FALSE(SpectrumDialog::loaded());
        object.doConfig();
        EXPECT_TRUE(dialog.visible());

        OffscreenUser::closeBox(dialog.window());
        // Set while the dialog is unloaded, so the next load is the first to meet the value. Both
        // doConfig and drawing trigger that load, and both pass on its error.
        spectrumModule().settings.Zoom = 6;
        EXPECT_EQ(errorOf([&] { object.doConfig(); }), 380);
        EXPECT_FALSE(SpectrumDialog::loaded());
        Levels levels;
        RasterSurface host(8, 8);
        EXPECT_EQ(errorOf([&] { drawFrame(object, host, levels, 8, 8); }), 380);
    });
}

TEST(SpectrumLifecycle, TheDialogsFinalDestructionSavesOnceMore) {
    SettingsFolder folder;
    onOwnThread([&] {
        { Spectrum object; }
        ASSERT_TRUE(holds(folder.lines(), "PosX=1"));
        // Changed after the only object has saved and gone, so the 2 can reach the file only
        // through the save at the thread's end. The check therefore has to wait until onOwnThread
        // has joined.
        spectrumModule().settings.PosX = 2;
    });
    EXPECT_TRUE(holds(folder.lines(), "PosX=2"));
}

}  // namespace
}  // namespace zv
