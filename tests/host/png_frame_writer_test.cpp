#include "host/png_frame_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosting/host_errors.h"
#include "platform/raster/png_file.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

// A frame whose pixels tell its number and their place apart.
std::vector<uint32_t> pictureOf(int32_t frame, int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint32_t>(frame * 0x010203 + i * 0x00070B0D) & 0x00FFFFFFu;
    }
    return pixels;
}

std::string nameOf(const char* stem, int32_t number) {
    std::string name = stem;
    name += std::to_string(number);
    name += ".png";
    return name;
}

std::vector<uint32_t> pixelsOf(const RasterSurface& s) {
    return {s.pixels(), s.pixels() + static_cast<size_t>(s.width()) * s.height()};
}

// Every setting gives back every pixel, whichever worker encodes which frame.
TEST(PngFrameWriter, EveryFrameReadsBackAsItWasHandedOver) {
    const PngOptions cases[] = {
        {},
        {.compressionLevel = 0, .filter = PngFilter::None, .threads = 1},
        {.compressionLevel = 9, .filter = PngFilter::All, .threads = 3},
        {.compressionLevel = 6, .filter = PngFilter::Paeth, .threads = 2},
    };
    for (const PngOptions& options : cases) {
        ScratchFolder folder;
        {
            PngFrameWriter writer(options);
            for (int32_t frame = 0; frame < 12; ++frame) {
                // The caller reuses its buffer as soon as write() returns.
                std::vector<uint32_t> pixels = pictureOf(frame, 37, 11);
                writer.write(folder / nameOf("f", frame), 37, 11, pixels.data());
                std::fill(pixels.begin(), pixels.end(), 0u);
            }
            writer.finish();
            for (int32_t frame = 0; frame < 12; ++frame) {
                const RasterSurface read = readPng((folder / nameOf("f", frame)).string());
                ASSERT_EQ(read.width(), 37);
                ASSERT_EQ(read.height(), 11);
                EXPECT_EQ(pixelsOf(read), pictureOf(frame, 37, 11))
                    << "frame " << frame << ", level " << options.compressionLevel;
            }
        }
    }
}

// A frame that cannot be written is reported by a later call, naming its file; the frames
// before it are written, those after it are not.
TEST(PngFrameWriter, TheFirstFrameThatCannotBeWrittenIsReported) {
    ScratchFolder folder;
    const std::vector<uint32_t> pixels = pictureOf(0, 8, 8);
    PngFrameWriter writer({.threads = 4});
    writer.write(folder / "a.png", 8, 8, pixels.data());
    writer.write(folder / "missing" / "b.png", 8, 8, pixels.data());
    std::string message;
    try {
        for (int i = 0; i < 100; ++i) {
            writer.write(folder / nameOf("c", i), 8, 8, pixels.data());
        }
        writer.finish();
    } catch (const RuntimeFailure& e) {
        message = e.what();
    }
    EXPECT_EQ(message.rfind("cannot write " + (folder / "missing" / "b.png").string() + ": ", 0),
              0u)
        << message;
    EXPECT_TRUE(std::filesystem::exists(folder / "a.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "c99.png"));
    EXPECT_THROW(writer.finish(), RuntimeFailure);
}

}  // namespace
}  // namespace zv::host
