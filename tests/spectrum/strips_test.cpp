#include <gtest/gtest.h>

#include <vector>

#include "spectrum_harness.h"

namespace zv {
namespace {

constexpr int32_t low = 0x0000FF00, mid = 0x0000FFFF, high = 0x000000FF;
constexpr int32_t width = 4;

struct Band {
    int32_t top, height, from, to;
};

// The painter's blend: component steps truncated toward zero, as pixels 0x00RRGGBB.
uint32_t blend(int32_t from, int32_t to, int32_t t, int32_t n) {
    uint32_t pixel = 0;
    for (const int shift : {0, 8, 16}) {
        const int32_t a = from >> shift & 0xFF, b = to >> shift & 0xFF;
        pixel |= static_cast<uint32_t>(a + (b - a) * t / n) << shift;
    }
    return swapRedBlue(pixel);
}

// A strip of `height` rows, every row one colour: the background where no band reaches, a
// later band winning where two overlap.
std::vector<std::vector<uint32_t>> strip(int32_t height, const std::vector<Band>& bands) {
    std::vector<uint32_t> column(height, swapRedBlue(stripBackground));
    for (const Band& b : bands) {
        for (int32_t t = 0; t < b.height && b.top + t < height; ++t) {
            column[b.top + t] = blend(b.from, b.to, t, b.height - 1);
        }
    }
    std::vector<std::vector<uint32_t>> rows;
    for (const uint32_t pixel : column) {
        rows.emplace_back(width, pixel);
    }
    return rows;
}

struct StripCase {
    int32_t height;
    std::vector<Band> top, middle, bottom;
};

class SpectrumStripRows : public testing::TestWithParam<StripCase> {};

// Halves and quarters are rounded on their own, so bands may leave a row to the background
// or reach into the next band.
TEST_P(SpectrumStripRows, FollowTheRoundedHalvesAndQuarters) {
    const StripCase& c = GetParam();
    SettingsFolder folder;
    folder.write({"LowColor=65280", "MidColor=65535", "HightColor=255", "PeakColor=16711680"});
    onOwnThread([&] {
        Spectrum object;
        const SpectrumStrips strips = SpectrumDialog::touch().strips();
        strips.picTop.setHeight(c.height);
        strips.picTop.setWidth(width);
        EXPECT_EQ(rowsOf(rasterOf(strips.picTop)), strip(c.height, c.top));
        EXPECT_EQ(rowsOf(rasterOf(strips.picMiddle)), strip(c.height, c.middle));
        EXPECT_EQ(rowsOf(rasterOf(strips.picBottom)), strip(c.height, c.bottom));
        EXPECT_EQ(rowsOf(rasterOf(strips.picPeak)),
                  strip(c.height, {{0, c.height, 0xFF0000, 0xFF0000}}));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Heights, SpectrumStripRows,
    testing::Values(
        StripCase{100,
                  {{0, 50, low, mid}, {50, 50, mid, high}},
                  {{0, 25, high, mid}, {25, 25, mid, low}, {50, 25, low, mid}, {75, 25, mid, high}},
                  {{0, 50, high, mid}, {50, 50, mid, low}}},
        // Row 88 of the halves and row 66 of the quarters keep the background.
        StripCase{89,
                  {{0, 44, low, mid}, {44, 44, mid, high}},
                  {{0, 22, high, mid}, {22, 22, mid, low}, {44, 22, low, mid}, {67, 22, mid, high}},
                  {{0, 44, high, mid}, {44, 44, mid, low}}},
        StripCase{90,
                  {{0, 45, low, mid}, {45, 45, mid, high}},
                  {{0, 22, high, mid}, {22, 22, mid, low}, {45, 22, low, mid}, {68, 22, mid, high}},
                  {{0, 45, high, mid}, {45, 45, mid, low}}},
        // The lower half's last row lies outside; the fourth quarter wins row 68.
        StripCase{91,
                  {{0, 46, low, mid}, {46, 46, mid, high}},
                  {{0, 23, high, mid}, {23, 23, mid, low}, {46, 23, low, mid}, {68, 23, mid, high}},
                  {{0, 46, high, mid}, {46, 46, mid, low}}}));

TEST(SpectrumStrips, AreCreatedAt121By89AndPaintedFromTheLoadedColours) {
    SettingsFolder folder;
    folder.write({"LowColor=65280", "MidColor=65535", "HightColor=255"});
    onOwnThread([] {
        Spectrum object;
        const SpectrumStrips strips = SpectrumDialog::touch().strips();
        EXPECT_EQ(strips.picTop.scaleWidth(), 121);
        const auto top = rowsOf(rasterOf(strips.picTop));
        ASSERT_EQ(top.size(), 89u);
        EXPECT_EQ(top.front(), std::vector<uint32_t>(121, swapRedBlue(low)));
        EXPECT_EQ(top.back(), std::vector<uint32_t>(121, swapRedBlue(stripBackground)));
        EXPECT_EQ(SpectrumDialog::touch().picSpectrum().scaleWidth(), 448);
        EXPECT_EQ(SpectrumDialog::touch().picSpectrum().scaleHeight(), 336);
    });
}

}  // namespace
}  // namespace zv
