/*
 * Draws one frame of the spectrum per case and checks which rows of the prepared strips are copied
 * to the screen, and where. A case fixes style, anchoring, fill mode and level; levelsFor turns
 * the level into analyser values, drawFrame paints them into a CopyRecorder, and the copies
 * recorded at one horizontal position are compared with the expected pieces. Both the content and
 * the order of the copies count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "copy_recorder.h"
#include "spectrum/spectrum_frame.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

// With H at 200 the middle lies at row 100, which the expected numbers in the table build on.
constexpr float H = 200;
constexpr float W = 320;  // 32 bars of 9 pixels with gaps of 1

// y is the top edge on the screen and row the first row taken from the strip. An LED case gives a
// single number, which lands in y and serves as both.
struct Piece {
    int32_t y = 0, height = 0, row = 0;  // an LED has only its row
};

// The settings are plain integers so that a case can hold values outside the known ones, such as 3
// or -1. An empty list of pieces means that nothing may be copied at the checked position.
struct PieceCase {
    const char* name;
    int16_t style;
    int16_t posY;
    int16_t fill;
    int32_t level;
    std::vector<Piece> pieces;  // in drawing order
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const PieceCase& c, std::ostream* out) {
    *out << c.name;
}

// Every band at `level`, or for "Line" every column `level` pixels high.
Levels levelsFor(const PieceCase& c) {
    Levels levels;
    // Entry 0 keeps its initial value. For a line, level 50 gives (50 / 200)² = 0.0625, whose
    // square root times H is 50 again. For the other styles the divisor grows with the band: level
    // 50 gives 1 in band 1 and 50 / 60 in band 2, so that all bands reach the same height.
    for (int32_t i = 1; i < static_cast<int32_t>(levels.values.size()); ++i) {
        levels.values[i] = c.style == StyleLine ? static_cast<float>((c.level / H) * (c.level / H))
                                                : static_cast<float>(c.level / (40.0 + 10.0 * i));
    }
    return levels;
}

class SpectrumPieces : public testing::TestWithParam<PieceCase> {};

// The second bar, at BarPos 11, or the first column, at BarPos 2; placed "Left".
TEST_P(SpectrumPieces, CopyTheStripRowsOfTheirAnchoringAndFill) {
    const PieceCase& c = GetParam();
    SpectrumSettings settings = plainSettings();
    settings.DrawStyle = c.style;
    settings.PosY = c.posY;
    settings.FillMode = c.fill;
    withAnalyser(settings, [&](Spectrum& object) {
        CopyRecorder host;
        Levels levels = levelsFor(c);
        drawFrame(object, host, levels, H, W);
        const SpectrumStrips strips = SpectrumDialog::touch().strips();
        // Comparing addresses shows which strip a copy came from. An unknown anchoring falls
        // through to the bottom strip here, which has no effect because those cases expect no
        // pieces.
        const DeviceContext* strip = c.posY == AnchorTop      ? &strips.picTop.deviceContext()
                                     : c.posY == AnchorMiddle ? &strips.picMiddle.deviceContext()
                                                              : &strips.picBottom.deviceContext();
        std::vector<Copy> expected;
        for (const Piece& p : c.pieces) {
            if (c.style == StyleLine) {
                expected.push_back({strip, 2, p.y, 1, p.height, 0, p.row, 1, p.height});
            } else if (c.style == StyleBars) {
                expected.push_back({strip, 11, p.y, 9, p.height, 0, p.row, 9, p.height});
            } else {
                // An LED is two pixels high on the screen but takes one strip row, the one
                // numbered like its top edge.
                expected.push_back({strip, 11, p.y, 9, 2, 0, p.y, 9, 1});
            }
        }
        EXPECT_EQ(host.at(c.style == StyleLine ? 2 : 11), expected);
    });
}

// For a 50-pixel bar, Normal takes the strip row equal to y, Fire the opposite end (200 - 50 = 150
// at the top, 0 at the bottom) and Column the centred rows from (200 - 50) / 2 = 75. Middle pieces
// are two halves, the lower starting at 99 and so sharing that row with the upper; height 51 gives
// halves of 26 from row 74. LEDs step by 4 pixels, and level 0 still lights the first. The names
// become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumPieces,
    testing::Values(
        PieceCase{"BarsTopNormal", StyleBars, AnchorTop, FillNormal, 50, {{0, 50, 0}}},
        PieceCase{"BarsTopFire", StyleBars, AnchorTop, FillFire, 50, {{0, 50, 150}}},
        PieceCase{"BarsTopColumn", StyleBars, AnchorTop, FillColumn, 50, {{0, 50, 75}}},
        PieceCase{"BarsBottomNormal", StyleBars, AnchorBottom, FillNormal, 50, {{150, 50, 150}}},
        PieceCase{"BarsBottomFire", StyleBars, AnchorBottom, FillFire, 50, {{150, 50, 0}}},
        PieceCase{"BarsBottomColumn", StyleBars, AnchorBottom, FillColumn, 50, {{150, 50, 75}}},
        PieceCase{"BarsMiddleNormal",
                  StyleBars,
                  AnchorMiddle,
                  FillNormal,
                  50,
                  {{75, 25, 75}, {99, 25, 100}}},
        PieceCase{
            "BarsMiddleFire", StyleBars, AnchorMiddle, FillFire, 50, {{75, 25, 0}, {99, 25, 175}}},
        PieceCase{"BarsMiddleColumn",
                  StyleBars,
                  AnchorMiddle,
                  FillColumn,
                  50,
                  {{75, 25, 25}, {99, 25, 150}}},
        PieceCase{"BarsOddHeightMiddle",
                  StyleBars,
                  AnchorMiddle,
                  FillNormal,
                  51,
                  {{74, 26, 74}, {99, 26, 100}}},
        PieceCase{"BarsUnknownFill", StyleBars, AnchorTop, 3, 50, {}},
        PieceCase{"BarsUnknownAnchoring", StyleBars, 3, FillNormal, 50, {}},
        PieceCase{"LineTopFire", StyleLine, AnchorTop, FillFire, 50, {{0, 50, 150}}},
        PieceCase{"LineBottomColumn", StyleLine, AnchorBottom, FillColumn, 50, {{150, 50, 75}}},
        PieceCase{"LineMiddleNormal",
                  StyleLine,
                  AnchorMiddle,
                  FillNormal,
                  50,
                  {{75, 25, 75}, {99, 25, 100}}},
        PieceCase{"LineMiddleColumn",
                  StyleLine,
                  AnchorMiddle,
                  FillColumn,
                  50,
                  {{75, 25, 38}, {99, 25, 138}}},
        PieceCase{"LineUnknownFill", StyleLine, AnchorMiddle, -1, 50, {}},
        PieceCase{"LedTop", StyleLed, AnchorTop, FillFire, 10, {{0}, {4}, {8}}},
        PieceCase{"LedTopLevel0", StyleLed, AnchorTop, FillNormal, 0, {{0}}},
        PieceCase{"LedMiddle", StyleLed, AnchorMiddle, FillNormal, 10, {{100}, {101}, {96}, {105}}},
        PieceCase{"LedMiddleLevel0", StyleLed, AnchorMiddle, FillNormal, 0, {{100}, {101}}},
        // The first LED lies just below the area.
        PieceCase{"LedBottom", StyleLed, AnchorBottom, FillColumn, 10, {{200}, {196}, {192}}},
        PieceCase{"LedUnknownAnchoring", StyleLed, -1, FillNormal, 10, {}}),
    [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zv
