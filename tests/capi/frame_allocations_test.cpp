// Ordinary frames allocate nothing: once the first frame has sized the surfaces and tables,
// every later frame of every class and style draws through the C interface, as a host calls
// it, without one heap allocation.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capi/zymvis.h"
#include "loaded_library.h"
#include "support/allocation_counter.h"

namespace zv {
namespace {

constexpr int32_t width = 640;
constexpr int32_t height = 480;

// A settings folder of the test's own, holding a file with the given sections.
class Settings {
  public:
    // The process number in the name keeps test processes that run at the same time apart. The
    // temporary stream closes at the end of its statement, so the file is complete before a
    // library reads it.
    explicit Settings(const std::string& text)
        : folder_(std::filesystem::temp_directory_path() /
                  ("zymvis-allocations-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "Zym_vis.ini", std::ios::binary) << text;
    }
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the process.
    ~Settings() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder() const { return folder_.string(); }

  private:
    std::filesystem::path folder_;
};

std::string oscilloscopeSection(int style, bool doubled, int data) {
    return "[visOscillscope]\r\nColor1=65280\r\nColor2=65535\r\nColor3=255\r\nDouble=" +
           std::string(doubled ? "True" : "False") + "\r\nStyle=" + std::to_string(style) +
           "\r\nData=" + std::to_string(data) + "\r\n";
}

// PeakDraw is derived from style and fill, so all three of its values occur without another loop:
// style 2 with fill 2 gives 4 % 3 = 1. Note that posY comes before posX in the parameters.
std::string spectrumSection(int style, int fill, int posY, int posX) {
    return "[visSpectrum]\r\nZoom=3\r\nDrawStyle=" + std::to_string(style) +
           "\r\nFillMode=" + std::to_string(fill) + "\r\nPosX=" + std::to_string(posX) +
           "\r\nPosY=" + std::to_string(posY) +
           "\r\nLowColor=65280\r\nMidColor=65535\r\nHightColor=255\r\nShowBar=True\r\n"
           "BarNumber=32\r\nScaleW=1\r\nShowPeak=True\r\nPeakHeight=2\r\nPeakGradient=True\r\n"
           "PeakColor=16777215\r\nPeakInteval=25\r\nPeakDrop=4\r\nPeakDraw=" +
           std::to_string((style + fill) % 3) + "\r\n";
}

// A changing block: each frame its own mix of a tone and noise.
void fill(std::vector<int16_t>& samples, int32_t frame) {
    // Seeded by the frame number alone, so a frame has the same block in every run; the arithmetic
    // wraps at 32 bits.
    uint32_t state = static_cast<uint32_t>(frame) * 2654435761u + 1;
    for (size_t j = 0; j < samples.size(); ++j) {
        state = state * 1664525u + 1013904223u;
        // The tone is a ramp from -15000 to 14850, steeper with each frame: it repeats every 40
        // samples in frame 0 and every 8 in frame 20. The noise adds -2048 to 2047, so the sum
        // stays within -17048 to 16897 and fits 16 bits.
        const int32_t tone = static_cast<int32_t>((j * (5 + frame)) % 200) * 150 - 15000;
        samples[j] = static_cast<int16_t>(tone + static_cast<int32_t>(state >> 20) - 2048);
    }
}

void fill(std::vector<float>& levels, int32_t frame) {
    uint32_t state = static_cast<uint32_t>(frame) * 2654435761u + 1;
    // Level 0 is left out and keeps the zero the vector was created with.
    for (size_t k = 1; k < levels.size(); ++k) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 give a value from 0 up to but not including 1, which falls
        // off with k: halved at k = 16, divided by 65 at k = 1024.
        levels[k] = static_cast<float>(state >> 8) / 16777216.0f / (1.0f + k / 16.0f);
    }
}

// Heap allocations of frames 2 to 21 of `progId`, drawn over a cleared area.
template <class Element>
size_t allocationsOfOrdinaryFrames(const char* path, const char* progId, const std::string& ini,
                                   int32_t elementType, size_t count) {
    // Declared before the library so that the folder outlives it and the object, whose release can
    // still save. The library's constructor picks its own settings folder, so this one is set
    // after it and before create.
    Settings settings(ini);
    Library library(path);
    EXPECT_EQ(library.setSettingsFolder(settings.folder().c_str()), 0);
    zv_object* object = nullptr;
    EXPECT_EQ(library.create(progId, &object), 0) << library.errorDescription();
    zv_surface* surface = library.surfaceNew(width, height);
    std::vector<Element> block(count);
    // Points into `block`, which never changes size, so refilling the block is enough to hand the
    // next frame new data.
    const zv_array data{elementType, block.data(), 0, static_cast<int32_t>(count)};
    size_t allocations = 0;
    for (int32_t frame = 0; frame < 21; ++frame) {
        fill(block, frame);
        std::fill_n(library.surfacePixels(surface), size_t{width} * height, 0u);
        // Taken after the block is filled and the surface cleared, so that only the drawing and
        // the check around it are counted.
        const size_t before = allocationCount();
        EXPECT_EQ(library.drawVis(object, surface, &data, height, width), 0)
            << progId << " frame " << frame << ": " << library.errorDescription();
        // Frame 0 may allocate, since it sizes what the object draws with; the 20 frames after it
        // are added up.
        if (frame > 0) {
            allocations += allocationCount() - before;
        }
    }
    library.surfaceFree(surface);
    library.release(object);
    return allocations;
}

TEST(FrameAllocations, EngineFramesAfterTheFirstAllocateNothing) {
    // These classes are run without settings: the file they are given is empty.
    for (const char* progId : {"Bars.LEDBars", "Bars.Fire", "Bars.Peaks", "Bars.Scope",
                               "Bars.PlainBars", "Bars.FrequencyWaves", "Bars.Bars2"}) {
        EXPECT_EQ(
            allocationsOfOrdinaryFrames<int16_t>(BARS_LIBRARY, progId, "", ZV_ELEMENT_INT16, 1024),
            0u)
            << progId;
    }
}

TEST(FrameAllocations, OscilloscopeFramesAfterTheFirstAllocateNothing) {
    // All 24 combinations of style, doubling and data, each with a new object and so with a first
    // frame of its own.
    for (int style = 0; style < 3; ++style) {
        for (const bool doubled : {false, true}) {
            for (int data = 0; data < 4; ++data) {
                EXPECT_EQ(allocationsOfOrdinaryFrames<int16_t>(
                              OSCILLOSCOPE_LIBRARY, "Zym_visOscillscope.Oscillscope",
                              oscilloscopeSection(style, doubled, data), ZV_ELEMENT_INT16, 4001),
                          0u)
                    << "style " << style << ", doubled " << doubled << ", Data " << data;
            }
        }
    }
}

TEST(FrameAllocations, SpectrumFramesAfterTheFirstAllocateNothing) {
    for (int style = 0; style < 3; ++style) {
        for (int fill = 0; fill < 3; ++fill) {
            for (int posY = 0; posY < 3; ++posY) {
                // Derived rather than looped over, which makes 27 runs instead of 81; for each
                // style and fill, posX still takes all three values as posY does. Style 2, fill 1
                // and posY 2 give 5 % 3 = 2.
                const int posX = (style + fill + posY) % 3;
                EXPECT_EQ(allocationsOfOrdinaryFrames<float>(
                              SPECTRUM_LIBRARY, "Zym_visSpectrum.Spectrum",
                              spectrumSection(style, fill, posY, posX), ZV_ELEMENT_FLOAT32, 1025),
                          0u)
                    << "style " << style << ", fill " << fill << ", anchor " << posY << ", place "
                    << posX;
            }
        }
    }
}

}  // namespace
}  // namespace zv
