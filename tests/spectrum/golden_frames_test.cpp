/*
 * Draws one frame of the analyser for each combination of style, fill and anchoring and compares
 * its pixels with a stored PNG. A look's name serves as both the test's name and the image's file
 * name, so changing a word in the tables below separates the tests from their images. Every case
 * gets a fresh object and the same input, so no earlier frame influences the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/raster/png_file.h"
#include "spectrum/spectrum_frame.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

constexpr float H = 64;
constexpr float W = 96;

const char* const styles[] = {"bars", "line", "led"};
const char* const fills[] = {"normal", "fire", "column"};
const char* const anchors[] = {"top", "middle", "bottom"};
const char* const places[] = {"left", "middle", "right"};

struct Look {
    int16_t style, fill, posY, posX;

    std::string name() const {
        return std::string(styles[style]) + "_" + fills[fill] + "_" + anchors[posY] + "_" +
               places[posX];
    }
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name();
}

std::vector<Look> everyLook() {
    std::vector<Look> looks;
    for (int16_t style = 0; style < 3; ++style) {
        for (int16_t fill = 0; fill < 3; ++fill) {
            for (int16_t posY = 0; posY < 3; ++posY) {
                for (int16_t posX = 0; posX < 3; ++posX) {
                    // The braces fill the fields by position, so this order must match the
                    // declaration in Look. The int16_t counters avoid a narrowing conversion,
                    // which the braces would reject.
                    looks.push_back({style, fill, posY, posX});
                }
            }
        }
    }
    return looks;
}

// Bands rising and falling between 14 and 54 pixels every 40 bands; as "Line" reads the same
// levels unweighted, its columns fall from the left.
Levels fixedInput() {
    Levels levels;
    // Band 0 keeps its initial zero. Dividing by 40 + 10 * i cancels the weight the bars apply:
    // band 20 has t = 1, level 54 and value 54 / 240 = 0.225.
    for (int32_t i = 1; i < static_cast<int32_t>(levels.values.size()); ++i) {
        const double t = (i % 40) / 20.0;
        const double level = 14 + 40 * (t < 1 ? t : 2 - t);
        levels.values[i] = static_cast<float>(level / (40.0 + 10.0 * i));
    }
    return levels;
}

class SpectrumGoldenFrame : public testing::TestWithParam<Look> {};

// Set ZYMVIS_WRITE_GOLDEN=1 to write the images afresh, then look at every one of them.
TEST_P(SpectrumGoldenFrame, MatchesItsImage) {
    const Look& look = GetParam();
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = look.style;
    settings.FillMode = look.fill;
    settings.PosY = look.posY;
    settings.PosX = look.posX;
    settings.BarNumber = 16;
    settings.ShowPeak = -1;
    settings.PeakHeight = 2;
    withAnalyser(settings, [&](Spectrum& object) {
        RasterSurface host(static_cast<int32_t>(W), static_cast<int32_t>(H));
        Levels levels = fixedInput();
        drawFrame(object, host, levels, H, W);

        const std::string path = std::string(ZYMVIS_SPECTRUM_GOLDEN) + "/" + look.name() + ".png";
        // Only the variable's presence counts, so a value of 0 writes too. The skip returns from
        // this lambda and keeps a writing run from being reported as a successful comparison.
        if (std::getenv("ZYMVIS_WRITE_GOLDEN") != nullptr) {
            writePng(host, path);
            GTEST_SKIP() << "wrote " << path;
        }
        EXPECT_EQ(rowsOf(host), rowsOf(readPng(path))) << path;
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLook, SpectrumGoldenFrame, testing::ValuesIn(everyLook()),
                         [](const testing::TestParamInfo<Look>& info) {
                             return info.param.name();
                         });

}  // namespace
}  // namespace zv
