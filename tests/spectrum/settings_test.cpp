/*
 * Tests how the settings record is read when an object is created and written back when it is
 * released. Values pass from the file through a conversion for each key into the thread's record,
 * then out again as text in a fixed key order. The cases cover a missing file, values that are
 * converted or refused, a load that stops halfway and a file that already has content. The last
 * test checks the object's square root function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spectrum_harness.h"

namespace zv {
namespace {

using Lines = std::vector<std::string>;

TEST(SpectrumSettings, FirstRunReadsEveryKeyAsOneAndReleaseWritesThemInSaveOrder) {
    SettingsFolder folder;
    onOwnThread([&] {
        auto object = std::make_unique<Spectrum>();
        const SpectrumSettings& s = spectrumModule().settings;
        EXPECT_EQ(s.Zoom, 1);
        const int32_t numbers[] = {s.DrawStyle,  s.FillMode,   s.PosX,      s.PosY,
                                   s.BarNumber,  s.ScaleW,     s.LowColor,  s.MidColor,
                                   s.HightColor, s.PeakHeight, s.PeakColor, s.PeakInteval,
                                   s.PeakDrop,   s.PeakDraw};
        for (const int32_t n : numbers) {
            EXPECT_EQ(n, 1);
        }
        // Flags hold -1 for true, so the 1 read for a missing key becomes -1 in the record and
        // "True" in the file.
        EXPECT_EQ((std::vector<int16_t>{s.ShowBar, s.ShowPeak, s.PeakGradient}),
                  (std::vector<int16_t>{-1, -1, -1}));
        // Loading alone does not create the file; the release below does.
        EXPECT_FALSE(folder.fileExists());

        object.reset();
        EXPECT_EQ(folder.lines(),
                  (Lines{"[visSpectrum]", "Zoom=1", "DrawStyle=1", "FillMode=1", "PosX=1", "PosY=1",
                         "LowColor=1", "MidColor=1", "HightColor=1", "ShowBar=True", "BarNumber=1",
                         "ScaleW=1", "ShowPeak=True", "PeakHeight=1", "PeakGradient=True",
                         "PeakColor=1", "PeakInteval=1", "PeakDrop=1", "PeakDraw=1"}));
        EXPECT_FALSE(SpectrumDialog::loaded());
    });
}

// One line of a settings file and its outcome: either the error number that creation raises, or no
// error and the line found after release. The written text is not looked at when an error is
// expected.
struct FileCase {
    const char* line;
    std::optional<int32_t> creationError;
    const char* written;  // the key's line after release, for a creation that succeeds
};

class SpectrumSettingsFile : public testing::TestWithParam<FileCase> {};

TEST_P(SpectrumSettingsFile, ConvertsOrFailsTheCreation) {
    const FileCase& c = GetParam();
    SettingsFolder folder;
    folder.write({c.line});
    onOwnThread([&] {
        std::unique_ptr<Spectrum> object;
        EXPECT_EQ(errorOf([&] { object = std::make_unique<Spectrum>(); }), c.creationError);
        if (c.creationError) {
            EXPECT_FALSE(SpectrumDialog::loaded());
            // Leaves only the lambda. The check after onOwnThread still runs, once the thread has
            // ended, so it would also notice a save made at that point.
            return;
        }
        object.reset();
        const Lines lines = folder.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.written), lines.end()) << c.written;
    });
    if (c.creationError) {
        EXPECT_EQ(folder.lines(), (Lines{"[visSpectrum]", c.line}));
    }
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while Zoom keeps its
// fraction. Flags accept numbers and ignore case and surrounding spaces. The accepted range
// depends on the key: 40000 fails for PeakDrop, yet PeakColor takes 16777215.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumSettingsFile,
    testing::Values(FileCase{"BarNumber=300", std::nullopt, "BarNumber=32"},
                    FileCase{"ShowBar=1", std::nullopt, "ShowBar=True"},
                    FileCase{"ShowBar=  false ", std::nullopt, "ShowBar=False"},
                    FileCase{"ShowBar=yes", 13, ""},
                    FileCase{"PeakDrop=2.5", std::nullopt, "PeakDrop=2"},
                    FileCase{"PeakDrop=3.5", std::nullopt, "PeakDrop=4"},
                    FileCase{"PeakDrop=40000", 6, ""},
                    FileCase{"PeakColor=16777215", std::nullopt, "PeakColor=16777215"},
                    FileCase{"Zoom=2.75", std::nullopt, "Zoom=2.75"}));

TEST(SpectrumSettings, AFailingKeyStopsTheLoadWithTheEarlierFieldsAssigned) {
    SettingsFolder folder;
    folder.write({"Zoom=2.5", "PosY=2", "ShowBar=yes", "BarNumber=40"});
    onOwnThread([&] {
        // The constructor throws, but the record belongs to the thread and outlives the failed
        // object, so its partly loaded state can be inspected.
        EXPECT_EQ(errorOf([] { Spectrum object; }), 13);
        const SpectrumSettings& s = spectrumModule().settings;
        EXPECT_EQ(s.Zoom, 2.5);
        EXPECT_EQ(s.PosY, 2);
        EXPECT_EQ(s.DrawStyle, 1);
        // From ShowBar on nothing was assigned: a thread's first record holds zeros.
        EXPECT_EQ(s.ShowBar, 0);
        // The file does hold BarNumber=40, but that key is read after ShowBar and so is never
        // reached. DrawStyle, absent from the file but read earlier, did get its 1.
        EXPECT_EQ(s.BarNumber, 0);
        EXPECT_EQ(s.PeakDraw, 0);
    });
}

TEST(SpectrumSettings, TheFileKeepsTheOtherSectionAndTheOrderOfKeysItHasAlready) {
    SettingsFolder folder;
    {
        // The inner block closes the stream, so the text is in the file before the object reads
        // it.
        std::ofstream out(folder.file(), std::ios::binary);
        out << "[visOscillscope]\r\nDrawMode=2\r\n[visSpectrum]\r\nPeakDraw=2\r\nZoom=4\r\n";
    }
    onOwnThread([] { Spectrum object; });
    const Lines lines = folder.lines();
    // Stops here on a short file, since the next check steps five lines past the beginning.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines{"[visOscillscope]", "DrawMode=2", "[visSpectrum]", "PeakDraw=2", "Zoom=4"}));
    // Two lines of the other section, one header and 18 keys: the two keys already present are
    // updated in place, not written a second time.
    EXPECT_EQ(lines.size(), 2u + 1u + 18u);
}

TEST(SpectrumSettings, SqrtIsTheSquareRootAndFailsForNegatives) {
    SettingsFolder folder;
    onOwnThread([] {
        Spectrum object;
        EXPECT_EQ(object.Sqrt(2.25), 1.5);
        EXPECT_EQ(object.Sqrt(0), 0);
        // Zero is the lowest accepted argument; below it the call raises error 5 instead of
        // returning a NaN.
        EXPECT_EQ(errorOf([&] { object.Sqrt(-1); }), 5);
    });
}

}  // namespace
}  // namespace zv
