// Both libraries with settings in one folder share Zym_vis.ini: each writes only its own
// section, and neither loses the other's keys, also when objects of both save at once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "loaded_library.h"

namespace {

using zv::Library;

// Creates and releases `progId` objects one after another on a thread of its own, so
// every release unloads the thread's dialog and saves the section.
void createAndRelease(const Library& library, const char* progId, int times) {
    std::thread([&] {
        for (int n = 0; n < times; ++n) {
            zv_object* object = nullptr;
            ASSERT_EQ(library.create(progId, &object), 0) << library.errorDescription();
            library.release(object);
        }
    }).join();
}

TEST(SharedSettingsFile, TwoLibrariesOnTwoThreadsKeepBothSectionsWhole) {
    char pattern[] = "/tmp/zymvis-shared-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;

    Library oscilloscope(OSCILLOSCOPE_LIBRARY);
    Library spectrum(SPECTRUM_LIBRARY);
    ASSERT_EQ(oscilloscope.setSettingsFolder(folder.c_str()), 0);
    ASSERT_EQ(spectrum.setSettingsFolder(folder.c_str()), 0);

    std::thread first(
        [&] { createAndRelease(oscilloscope, "Zym_visOscillscope.Oscillscope", 30); });
    std::thread second([&] { createAndRelease(spectrum, "Zym_visSpectrum.Spectrum", 30); });
    first.join();
    second.join();

    std::ifstream file(folder / "Zym_vis.ini", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::string oscilloscopeSection =
        "[visOscillscope]\r\nColor1=1\r\nColor2=1\r\nColor3=1\r\nDouble=True\r\nStyle=1\r\n"
        "Data=1\r\n";
    const std::string spectrumSection =
        "[visSpectrum]\r\nZoom=1\r\nDrawStyle=1\r\nFillMode=1\r\nPosX=1\r\nPosY=1\r\n"
        "LowColor=1\r\nMidColor=1\r\nHightColor=1\r\nShowBar=True\r\nBarNumber=1\r\n"
        "ScaleW=1\r\nShowPeak=True\r\nPeakHeight=1\r\nPeakGradient=True\r\nPeakColor=1\r\n"
        "PeakInteval=1\r\nPeakDrop=1\r\nPeakDraw=1\r\n";
    EXPECT_TRUE(text == oscilloscopeSection + spectrumSection ||
                text == spectrumSection + oscilloscopeSection)
        << text;
    std::filesystem::remove_all(folder);
}

}  // namespace
