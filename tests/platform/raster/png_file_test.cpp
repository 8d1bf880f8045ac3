/*
 * Round-trips a surface through a PNG on disk, then checks that failed reads and writes both throw
 * a runtime_error whose message contains the path.
 */
#include "platform/raster/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zv {
namespace {

TEST(PngFile, WritesAndReadsBackEveryPixel) {
    RasterSurface s(37, 23);
    for (int32_t i = 0; i < 37 * 23; ++i) {
        // An odd multiplier keeps all 851 values distinct in the low 24 bits, so a misplaced pixel
        // shows; the mask clears the top byte.
        s.pixels()[i] = (static_cast<uint32_t>(i) * 2654435761u) & 0x00FFFFFFu;
    }
    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "zv_png_round_trip.png").string();
    writePng(s, path);
    const RasterSurface back = readPng(path);
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back.width(), 37);
    ASSERT_EQ(back.height(), 23);
    EXPECT_EQ(std::vector<uint32_t>(back.pixels(), back.pixels() + 37 * 23),
              std::vector<uint32_t>(s.pixels(), s.pixels() + 37 * 23));
}

TEST(PngFile, FailuresNameTheFile) {
    const std::string missing = "/nonexistent-zv-dir/picture.png";
    // The unary plus turns both lambdas into the same function pointer type, which the braced list
    // needs.
    for (auto attempt : {+[](const std::string& p) { readPng(p); },
                         +[](const std::string& p) { writePng(RasterSurface(2, 2), p); }}) {
        try {
            attempt(missing);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zv
