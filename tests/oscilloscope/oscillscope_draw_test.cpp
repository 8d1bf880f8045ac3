#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"

namespace zv {
namespace {

constexpr Colour grey = 0x808080;

// The strip's colours: "LowColor" green, "MidColor" yellow, "HightColor" red. An 8-row strip
// holds one colour a row: red, yellow, yellow, green, green, yellow, yellow, red.
const Legend legend = {
    {0x00FF00, '1'}, {0xFFFF00, '2'}, {0xFF0000, '3'}, {0x808080, '.'}, {0x000000, '#'}};

using Art = std::vector<std::string>;

// A thread's oscilloscope with the given settings, drawing onto a grey host surface.
struct Frame {
    Frame(int32_t surfaceWidth, int32_t surfaceHeight, int16_t style, bool doubled, int16_t data)
        : host(surfaceWidth, surfaceHeight) {
        host.clear(grey);
        OscilloscopeSettings& settings = oscilloscopeThreadState().settings;
        settings = {.Color1 = 0x00FF00,
                    .Color2 = 0x00FFFF,
                    .Color3 = 0x0000FF,
                    .Double = static_cast<int16_t>(doubled ? -1 : 0),
                    .Style = style,
                    .Data = data};
    }

    std::optional<int32_t> draw(std::vector<int16_t>& block, float height, float width) {
        ArrayView<int16_t> samples(block.data(), 0, static_cast<int32_t>(block.size()));
        return errorOf([&] { scope.drawVis(host, samples, height, width); });
    }

    Art picture() const { return art(host, legend); }

    Oscillscope scope;
    RasterSurface host;
};

// Sample j lands on row j mod 9 of an 8-row area (a hair below it), and row 8 is the
// sample +32767, one row below the strip.
std::vector<int16_t> staircase(size_t count) {
    std::vector<int16_t> block(count);
    for (size_t j = 0; j < count; ++j) {
        block[j] = static_cast<int16_t>(
            std::min<int32_t>(8192 * (static_cast<int32_t>(j % 9) - 4), 32767));
    }
    return block;
}

Art blankArt(int32_t width, int32_t height) {
    return Art(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
}

using OscillscopeDrawTest = OscilloscopeTest;

// 500 samples over a width of 125 put step i on column i; the surface shows the first 12
// columns and two rows below the area. Step i reads sample i (the first trace) and sample
// 2i (the second). '#' is the colour read below the strip, 0xFFFFFFFF, which paints black.
TEST_F(OscillscopeDrawTest, EachStyleWithAndWithoutDoublePaintsItsImage) {
    const struct {
        const char* name;
        int16_t style;
        bool doubled;
        float height;
        Art expected;
    } cases[] = {
        {"Dot",
         0,
         false,
         8,
         {"3........3..", ".2........2.", "..2........2", "...1........", "....1.......",
          ".....2......", "......2.....", ".......3....", "........#...", "............"}},
        // The mirrored dot takes the first trace's colour; -32768 mirrors onto row 8.
        {"Dot Double",
         0,
         true,
         8,
         {"........#...", "3......3.3..", ".....22.....", ".2...2....2.", "....1.2.....",
          "..21.......2", "..2....3...2", ".2.1......2.", "3.......#3..", "....1......."}},
        {"Line",
         1,
         false,
         8,
         {"333......333", "2222.....222", "22222....222", ".11111....11", "..11111....1",
          "...22222....", "....22222...", ".....33333..", "............", "............"}},
        {"Line Double",
         1,
         true,
         8,
         {"............", "222....33222", "222..2222222", "1111.1333111", ".11111111.11",
          ".22123222.22", "..21222222.2", ".23333.33323", "32111....321", "2111.....211"}},
        // Bars reach from each mark to the centre line; a mark on it has none.
        {"Solid",
         2,
         false,
         8,
         {"33.......33.", "222......222", "2222.....222", "11111....111", "............",
          ".....22222..", "......2222..", ".......333..", "............", "............"}},
        // Both bars take the first trace's length; the mirrored one runs away from the centre.
        {"Solid Double",
         2,
         true,
         8,
         {".......22...", "22....23322.", "22...222.22.", "111..211.111", "111...111111",
          ".2211..22222", "..22...222.2", ".2133...3321", "322......322", "211......211"}},
        // The blocks mirror the rounded row: 8.5 - 1 is 7.5, which rounds to 8 (a dot would
        // mirror 1.06 to round(7.44) = 7). The strip keeps 8 rows, 8.5 rounding to even.
        {"Line Double at 8.5",
         1,
         true,
         8.5,
         {"............", "222......222", "222..2233222", "1111.1333111", ".11111111.11",
          ".22222222.22", "..21232222.2", "..3333.333.3", "321222...321", "2222.....222"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        onOwnThread([&] {
            Frame frame(12, 10, c.style, c.doubled, 0);
            std::vector<int16_t> block = staircase(501);
            EXPECT_EQ(frame.draw(block, c.height, 125), std::nullopt);
            EXPECT_EQ(frame.picture(), c.expected);
        });
        // The thread's end saved its settings; the next case starts without them.
        std::filesystem::remove(iniFile());
    }
}

TEST_F(OscillscopeDrawTest, SilenceDotsRowFiftyOfAHundredEveryTwoPointFourColumns) {
    onOwnThread([] {
        // Step 125 lands on column 300, the last the surface has; steps 126 to 250 fall off.
        Frame frame(301, 100, 0, false, 0);
        std::vector<int16_t> block(501, 0);
        EXPECT_EQ(frame.draw(block, 100, 300), std::nullopt);
        Art expected = blankArt(301, 100);
        for (int32_t i = 0; i <= 125; ++i) {
            expected[50][static_cast<size_t>((12 * i + 2) / 5)] = '1';
        }
        EXPECT_EQ(frame.picture(), expected);
    });
}

TEST_F(OscillscopeDrawTest, AShortBlockEndsTheFrameAtTheFirstStepBeyondItsMarksKept) {
    onOwnThread([] {
        // 2000 samples over a width of 500: step i on column i, and step 512 reads sample
        // 1024, which a 1024-element block lacks.
        Frame frame(520, 8, 0, false, 2);
        std::vector<int16_t> block(1024, 0);
        EXPECT_EQ(frame.draw(block, 8, 500), 9);
        Art expected = blankArt(520, 8);
        expected[4].replace(0, 512, 512, '1');
        EXPECT_EQ(frame.picture(), expected);
    });
}

// The copies of a frame that fails are painted up to the failing step, as are the dots.
TEST_F(OscillscopeDrawTest, AShortBlockKeepsTheBlocksCopiedBeforeTheFailingStep) {
    onOwnThread([] {
        Frame frame(520, 8, 1, false, 2);
        std::vector<int16_t> block(1024, 0);
        EXPECT_EQ(frame.draw(block, 8, 500), 9);
        Art expected = blankArt(520, 8);
        // The last block, at step 511, covers columns 511 to 513 of strip rows 4 to 6.
        expected[4].replace(0, 514, 514, '1');
        expected[5].replace(0, 514, 514, '2');
        expected[6].replace(0, 514, 514, '2');
        EXPECT_EQ(frame.picture(), expected);
    });
}

TEST_F(OscillscopeDrawTest, ADataOutsideTheListKeepsTheLastSpanAndFailsBeforeTheFirst) {
    onOwnThread([] {
        Frame frame(12, 8, 0, false, -1);
        std::vector<int16_t> block(1001, 0);
        EXPECT_EQ(frame.draw(block, 8, 250), 6);
        EXPECT_EQ(frame.picture(), blankArt(12, 8));

        // 1000 samples over 250 columns: one step a column.
        Art everyColumn = blankArt(12, 8);
        everyColumn[4] = std::string(12, '1');
        oscilloscopeThreadState().settings.Data = 1;
        EXPECT_EQ(frame.draw(block, 8, 250), std::nullopt);
        EXPECT_EQ(frame.picture(), everyColumn);

        frame.host.clear(grey);
        oscilloscopeThreadState().settings.Data = -1;
        EXPECT_EQ(frame.draw(block, 8, 250), std::nullopt);
        EXPECT_EQ(frame.picture(), everyColumn);
    });
}

TEST_F(OscillscopeDrawTest, AnUnknownStylePaintsNothingWhileItsStepsStillRun) {
    // An area 2e9 wide (and 0 high, so the strip stays small) puts the later steps right of
    // the 32-bit range: only a mark rounds its column, so these steps do not fail.
    const struct {
        int16_t style;
        size_t samples;
        float height, width;
        std::optional<int32_t> error;
    } cases[] = {{3, 501, 8, 125, std::nullopt},
                 {-1, 501, 8, 125, std::nullopt},
                 {3, 100, 8, 125, 9},
                 {-1, 501, 0, 2e9f, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        onOwnThread([&] {
            Frame frame(12, 8, c.style, true, 0);
            std::vector<int16_t> block = staircase(c.samples);
            EXPECT_EQ(frame.draw(block, c.height, c.width), c.error);
            EXPECT_EQ(frame.picture(), blankArt(12, 8));
        });
        std::filesystem::remove(iniFile());
    }
}

TEST_F(OscillscopeDrawTest, TheStripIsRepaintedOnlyWhenTheAreaChangesSize) {
    onOwnThread([] {
        Frame frame(12, 8, 0, false, 0);
        std::vector<int16_t> block = staircase(501);
        frame.draw(block, 8, 125);
        RasterSurface& strip = rasterOf(oscilloscopeDialog().pic());
        EXPECT_EQ(strip.width(), 125);
        EXPECT_EQ(strip.height(), 8);
        strip.pixels()[0] = 0x123456;
        const std::vector<uint32_t> marked = pixelsOf(strip);

        frame.draw(block, 8, 125);
        EXPECT_EQ(pixelsOf(strip), marked);

        frame.draw(block, 8, 126);
        EXPECT_EQ(std::vector<uint32_t>(strip.pixels(), strip.pixels() + 126),
                  std::vector<uint32_t>(126, 0xFF0000));
    });
}

// A strip whose area rounds to nothing holds the platform's stock bitmap of one black pixel:
// a "Line" mark copied from its row 0 brings that pixel along, a "Solid" bar too.
TEST_F(OscillscopeDrawTest, AStripOfNoAreaCopiesOneBlackPixelFromItsOrigin) {
    const Art origin = {"#...", "....", "....", "...."};
    const Art originRow = {"####", "....", "....", "...."};
    const Art firstTwo = {"##..", "....", "....", "...."};
    const struct {
        int16_t style;
        int16_t sample;
        float height, width;
        Art expected;
    } cases[] = {{1, 0, 0.4f, 0.4f, firstTwo},
                 {1, 0, 0, 0, origin},
                 {1, -32768, 0, 100, originRow},
                 {2, -32768, 100, 0, origin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.height) + " x " +
                     std::to_string(c.width));
        onOwnThread([&] {
            Frame frame(4, 4, c.style, false, 0);
            std::vector<int16_t> block(501, c.sample);
            ASSERT_EQ(frame.draw(block, c.height, c.width), std::nullopt);
            EXPECT_EQ(frame.picture(), c.expected);
        });
    }
}

// A picture taking the new height with the old width first would be refused (3 x 100000
// growing to 1000 rows) or hold 36 million pixels on its way to 360 x 640.
TEST_F(OscillscopeDrawTest, AnExtremeAreaLeavesTheNextOrdinaryFramesAlone) {
    onOwnThread([] {
        Frame frame(12, 8, 0, false, 0);
        std::vector<int16_t> block = staircase(501);
        ASSERT_EQ(frame.draw(block, 3, 100000), std::nullopt);
        EXPECT_EQ(frame.draw(block, 1000, 300), std::nullopt);
        PictureSurface& pic = oscilloscopeDialog().pic();
        EXPECT_EQ(pic.scaleWidth(), 300);
        EXPECT_EQ(pic.scaleHeight(), 1000);

        ASSERT_EQ(frame.draw(block, 3, 100000), std::nullopt);
        int resizes = 0;
        pic.onResize([&] { ++resizes; });
        EXPECT_EQ(frame.draw(block, 360, 640), std::nullopt);
        EXPECT_EQ(resizes, 1);
    });
}

}  // namespace
}  // namespace zv
