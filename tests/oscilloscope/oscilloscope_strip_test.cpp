#include "oscilloscope/oscilloscope_strip.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/colour.h"
#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"

namespace zv {
namespace {

using OscilloscopeStripTest = OscilloscopeTest;

// Red stays 200 throughout. With s one less than the band height, green climbs 0 to s down
// the first band, blue 0 to s down the second, and the last two bands run back, so every row
// of a band has a colour of its own and a misplaced band shows.
TEST_F(OscilloscopeStripTest, EveryResizePaintsFourBandsWithTheirTopsRoundedOnTheirOwn) {
    const struct {
        int32_t height;
        int32_t bandHeight;
        std::array<int32_t, 4> tops;
    } cases[] = {
        {200, 50, {0, 50, 100, 150}},
        {202, 50, {0, 50, 101, 152}},  // rows 100 and 151 stay uncovered
        {203, 51, {0, 51, 102, 152}},  // the last band paints over row 152
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const int32_t s = c.bandHeight - 1;
        const auto pixel = [](int32_t green, int32_t blue) {
            return uint32_t{200} << 16 | static_cast<uint32_t>(green) << 8 |
                   static_cast<uint32_t>(blue);
        };
        std::vector<uint32_t> rows(static_cast<size_t>(c.height), 0);
        for (size_t band = 0; band < 4; ++band) {
            for (int32_t t = 0; t < c.bandHeight && c.tops[band] + t < c.height; ++t) {
                const uint32_t colours[] = {pixel(t, 0), pixel(s, t), pixel(s, s - t),
                                            pixel(s - t, 0)};
                rows[static_cast<size_t>(c.tops[band] + t)] = colours[band];
            }
        }
        std::vector<uint32_t> expected;
        for (const uint32_t row : rows) {
            expected.insert(expected.end(), 3, row);
        }

        onOwnThread([&] {
            const Oscillscope scope;
            OscilloscopeSettings& settings = oscilloscopeThreadState().settings;
            settings.Color1 = static_cast<int32_t>(rgb(200, s, s));
            settings.Color2 = static_cast<int32_t>(rgb(200, s, 0));
            settings.Color3 = static_cast<int32_t>(rgb(200, 0, 0));
            PictureSurface& pic = oscilloscopeDialog().pic();
            pic.setWidth(3);
            pic.setHeight(c.height);
            EXPECT_EQ(pixelsOf(rasterOf(pic)), expected);
        });
    }
}

}  // namespace
}  // namespace zv
