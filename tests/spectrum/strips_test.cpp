/*
 * Checks the pixels and the upkeep order of the four strips of the spectrum dialog. Expected
 * pictures are built from hand-written band tables: strip() lays the bands over a background
 * column, blend() gives each row its colour, and rowsOf(rasterOf(...)) supplies the painted rows
 * to compare. The first two tests write settings before creating the Spectrum, then read the
 * strips through SpectrumDialog::touch(). The last one needs no dialog, since it passes logging
 * surfaces straight to followTopStrip and PaintSpectrumStrips.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "spectrum_harness.h"

namespace zv {
namespace {

// These are the decimal values the tests write as settings (65280, 65535, 255), so both must
// change together. Red sits in the low byte.
constexpr int32_t low = 0x0000FF00, mid = 0x0000FFFF, high = 0x000000FF;
constexpr int32_t width = 4;

struct Band {
    // `top` is a zero-based row and must not be negative. `height` must be at least 2, because
    // blend() divides by height - 1.
    int32_t top, height, from, to;
};

// The painter's blend: component steps truncated toward zero, as pixels 0x00RRGGBB.
uint32_t blend(int32_t from, int32_t to, int32_t t, int32_t n) {
    uint32_t pixel = 0;
    for (const int shift : {0, 8, 16}) {
        const int32_t a = from >> shift & 0xFF, b = to >> shift & 0xFF;
        // Falling components round up and rising ones down: with n = 49 and t = 1, 0 to 255 gives
        // 5, while 255 to 0 gives 255 - 5 = 250, not 249.
        pixel |= static_cast<uint32_t>(a + (b - a) * t / n) << shift;
    }
    return swapRedBlue(pixel);
}

// A strip of `height` rows, every row one colour: the background where no band reaches, a
// later band winning where two overlap.
std::vector<std::vector<uint32_t>> strip(int32_t height, const std::vector<Band>& bands) {
    std::vector<uint32_t> column(height, swapRedBlue(stripBackground));
    for (const Band& b : bands) {
        // Rows past the strip's end are dropped: at height 91 a band of 46 rows from row 46 would
        // end on row 91, one beyond the last.
        for (int32_t t = 0; t < b.height && b.top + t < height; ++t) {
            // Dividing by height - 1 makes the band's last row exactly `to`.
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
    // The peak strip has no table, as it is one colour over its full height.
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
        // Only picTop is resized here; the other three are expected to follow it to the same
        // height and width.
        strips.picTop.setHeight(c.height);
        strips.picTop.setWidth(width);
        EXPECT_EQ(rowsOf(rasterOf(strips.picTop)), strip(c.height, c.top));
        EXPECT_EQ(rowsOf(rasterOf(strips.picMiddle)), strip(c.height, c.middle));
        EXPECT_EQ(rowsOf(rasterOf(strips.picBottom)), strip(c.height, c.bottom));
        // Equal ends make every step zero, so each row is the written PeakColor, 16711680.
        EXPECT_EQ(rowsOf(rasterOf(strips.picPeak)),
                  strip(c.height, {{0, c.height, 0xFF0000, 0xFF0000}}));
    });
}

// The tables round ties to the even number: 89 / 2 = 44.5 gives 44, 91 / 2 = 45.5 gives 46, and 90
// / 4 = 22.5 gives 22. At 90 the third quarter starts at 45 and the fourth at 67.5, rounded to 68,
// so rows 44 and 67 of the middle strip keep the background.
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
        // Must be an ASSERT, since front() and back() below need a non-empty vector.
        ASSERT_EQ(top.size(), 89u);
        EXPECT_EQ(top.front(), std::vector<uint32_t>(121, swapRedBlue(low)));
        // Two halves of 44 rows cover rows 0 to 87, which leaves row 88 as background.
        EXPECT_EQ(top.back(), std::vector<uint32_t>(121, swapRedBlue(stripBackground)));
        EXPECT_EQ(SpectrumDialog::touch().picSpectrum().scaleWidth(), 448);
        EXPECT_EQ(SpectrumDialog::touch().picSpectrum().scaleHeight(), 336);
    });
}

// A surface that notes what is asked of it, for the order of the strips' upkeep.
class NotingSurface final : public PictureSurface {
  public:
    NotingSurface(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}

    const std::string& name() const override { return name_; }
    int32_t index() const override { return noIndex; }
    int32_t left() const override { return 0; }
    int32_t top() const override { return 0; }
    int32_t width() const override { return surface_.width(); }
    int32_t height() const override { return surface_.height(); }
    std::string caption() const override { return {}; }
    const Font& font() const override { return font_; }
    const Control* container() const override { return nullptr; }
    int32_t scaleWidth() const override { return surface_.width(); }
    int32_t scaleHeight() const override { return surface_.height(); }
    // Size requests are logged but not carried out, so the surface keeps its dimensions
    // throughout.
    void setWidth(double) override { log_.push_back(name_ + " width"); }
    void setHeight(double) override { log_.push_back(name_ + " height"); }
    void setSize(double, double) override { log_.push_back(name_ + " size"); }
    Colour backColor() const override { return stripBackground; }
    void setBackColor(Colour) override { log_.push_back(name_ + " colour"); }
    void cls() override { log_.push_back(name_ + " cleared"); }
    DeviceContext& deviceContext() override { return surface_; }

  private:
    std::string name_;
    // Shared by all four surfaces, so that one list holds their calls in sequence; it must outlive
    // them.
    std::vector<std::string>& log_;
    Font font_;
    // Gives the painters a real raster to draw on; the drawing itself is not logged.
    RasterSurface surface_{4, 8};
};

// The resize handler paints picBottom first, a colour choice picTop; which strip was cleared
// shows when a painting fails half-way.
TEST(SpectrumStrips, AreResizedAndPaintedInTheirOrder) {
    std::vector<std::string> log;
    NotingSurface top("picTop", log), middle("picMiddle", log), bottom("picBottom", log),
        peak("picPeak", log);
    const SpectrumStrips strips{top, middle, bottom, peak};
    SpectrumSettings settings;

    followTopStrip(strips, settings);
    // picTop leads and so is not resized itself, and picPeak is resized without being cleared.
    EXPECT_EQ(log, (std::vector<std::string>{"picBottom size", "picMiddle size", "picPeak size",
                                             "picBottom cleared", "picTop cleared",
                                             "picMiddle cleared"}));

    // The surfaces keep referring to this same vector, so it is emptied rather than replaced.
    log.clear();
    PaintSpectrumStrips(strips, settings);
    EXPECT_EQ(log, (std::vector<std::string>{"picTop cleared", "picBottom cleared",
                                             "picMiddle cleared"}));
}

}  // namespace
}  // namespace zv
