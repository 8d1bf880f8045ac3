/*
 * Checks that BinRows gives, at each SIMD level levelsHere returns, the same rows and the same
 * failure as working one bin at a time. The reference is binByBin, which stops at the first
 * failing bin and keeps the rows before it. One test goes through bounds, ranges and special
 * values; the other crowds magnitudes around the points where rounding turns.
 */
#include "bars/bin_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/numeric.h"
#include "support/error_of.h"
#include "support/simd_levels.h"

namespace zv {
namespace {

// One set of inputs. A lowerBound above 0 leaves the first bins without a value, so the failure
// comes before any row.
struct RowsCase {
    const char* name;
    int32_t lowerBound;
    float height;
    int16_t last;
    std::vector<std::pair<int32_t, float>> setValues;  // bins given other values than the rest
};

// The rows one bin at a time, as the lines take them: up to the first bin that fails.
struct ExpectedRows {
    std::vector<int16_t> rows;
    std::optional<int32_t> error;
};

ExpectedRows binByBin(const ArrayView<float>& values, double divisor, float height, int16_t last) {
    ExpectedRows expected;
    expected.error = errorOf([&] {
        // A last of -1 makes no pass at all, leaving no rows and no error.
        for (int16_t bin = 0; bin <= last; bin = add16(bin, 1)) {
            // Whatever throws in this body does so before the row is stored, so the rows hold just
            // the bins ahead of the failing one.
            const float value = values[bin];
            expected.rows.push_back(
                toInt16(height - checkedSqrt(std::fabs(double{value}) / divisor)));
        }
    });
    return expected;
}

TEST(BinRows, GroupsOfFourGiveTheRowsAndTheFailureOfOneBinAtATime) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two heights near the top differ in where a zero value lands: 32767.4 rounds to 32767,
    // which fits an int16_t, while 32767.5 rounds to 32768, which does not.
    const RowsCase cases[] = {
        {"every bin", 0, 1080, 1023, {}},
        {"a last bin inside a group", 0, 1080, 10, {}},
        {"no bins", 0, 1080, -1, {}},
        {"bins beyond the values", 0, 1080, 1030, {}},
        {"a first bin missing", 2, 1080, 1023, {}},
        {"a row beyond the range", 0, -32600, 1023, {{6, 3e7f}}},
        {"a row beyond the range at a group's start", 0, -32600, 1023, {{8, -3e7f}}},
        {"a NaN root", 0, 1080, 1023, {{9, nan}}},
        {"an infinite value", 0, 1080, 1023, {{3, inf}}},
        {"the top of the range", 0, 32767.4f, 1023, {{0, 0}, {1, 0}}},
        {"the half-way point", 0, 32767.5f, 1023, {}},
        {"a NaN height", 0, nan, 1023, {}},
    };
    const std::vector<SimdLevel> levels = levelsHere();
    for (const RowsCase& c : cases) {
        std::vector<float> data(FftCore::size);
        for (size_t i = 0; i < data.size(); ++i) {
            // Magnitudes reach at most 999 * 37.5 = 37462.5, a root of about 158 with divisor 1.5.
            // A height of -32600 then gives rows down to -32758, still in range, so only the value
            // a case sets itself fails: 3e7 has a root of about 4472 and lands near -37072.
            data[i] = static_cast<float>((i * 7919 % 1000) * (i % 2 == 0 ? 1.0 : -1.0) * 37.5);
        }
        for (const auto& [bin, value] : c.setValues) {
            data[static_cast<size_t>(bin)] = value;
        }
        const ArrayView<float> values(data.data(), c.lowerBound, FftCore::size);
        for (double divisor : {1.5, 2.0}) {
            const ExpectedRows expected = binByBin(values, divisor, c.height, c.last);
            for (SimdLevel level : levels) {
                const BinRows rows(values, divisor, c.height, c.last, level);
                SCOPED_TRACE(testing::Message() << c.name << ", divisor " << divisor << ", level "
                                                << static_cast<int>(level));
                ASSERT_EQ(rows.count, static_cast<int16_t>(expected.rows.size()));
                EXPECT_TRUE(
                    std::equal(expected.rows.begin(), expected.rows.end(), rows.rows.begin()));
                // Building the rows does not throw for a bad bin; it cuts count there, and
                // failIfCut raises the failure afterwards. That is why the rows can be compared
                // first.
                EXPECT_EQ(errorOf([&] { rows.failIfCut(); }), expected.error);
            }
        }
    }
}

TEST(BinRows, RowsNearTheHalfWayPointsRoundAsOneAtATime) {
    // Magnitudes whose rows lie on, within a float step or two of, and farther from the points
    // half-way between two integers, where a root worked out more cheaply could round the
    // other way; the smallest magnitudes among them.
    const std::vector<SimdLevel> levels = levelsHere();
    for (double divisor : {1.5, 2.0}) {
        for (float height : {1080.0f, 1079.7f, 0.1f, -200.37f}) {
            // A root of k - 1/2 plus the height's fraction puts the row half-way.
            const double fraction = double{height} - std::floor(double{height});
            std::vector<float> data{0.0f, std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(), 1e-30f};
            // Each k adds 27 magnitudes, the central one and 13 distances on either side, so the
            // condition lets a group in only when it fits whole.
            for (int32_t k = 1; data.size() + 27 <= FftCore::size; k += 29) {
                // For height 1079.7 and k = 1 the root is 1 + 0.7 - 0.5 = 1.2, and the row 1079.7
                // - 1.2 = 1078.5 lies half-way.
                const double root = k + fraction - 0.5;
                const float exact = static_cast<float>(divisor * root * root);
                for (int32_t steps : {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}) {
                    for (int32_t direction : {1, -1}) {
                        // Zero steps give the same value in both directions, so it is added once.
                        if (steps == 0 && direction < 0) {
                            continue;
                        }
                        float v = exact;
                        for (int32_t s = 0; s < steps; ++s) {
                            v = std::nextafter(v, direction * std::numeric_limits<float>::max());
                        }
                        data.push_back(v);
                    }
                }
            }
            // The loop never overshoots the size, so this only pads the end with an ordinary
            // value.
            data.resize(FftCore::size, 1.0f);
            const ArrayView<float> values(data.data(), 0, FftCore::size);
            const ExpectedRows expected = binByBin(values, divisor, height, FftCore::size - 1);
            // A full set of rows means no bin failed, so the errors need no comparison here.
            ASSERT_EQ(expected.rows.size(), static_cast<size_t>(FftCore::size));
            for (SimdLevel level : levels) {
                SCOPED_TRACE(testing::Message() << "divisor " << divisor << ", height " << height
                                                << ", level " << static_cast<int>(level));
                const BinRows rows(values, divisor, height, FftCore::size - 1, level);
                ASSERT_EQ(rows.count, FftCore::size);
                for (size_t bin = 0; bin < expected.rows.size(); ++bin) {
                    ASSERT_EQ(rows.rows[bin], expected.rows[bin])
                        << "bin " << bin << ", " << data[bin];
                }
            }
        }
    }
}

}  // namespace
}  // namespace zv
