/*
 * Checks the checked arithmetic and conversions, the runtime errors they raise, array views with
 * arbitrary lower bounds, and colour packing. Failing calls are wrapped in a lambda and passed to
 * errorOf, whose result is compared with the expected error number. The cases sit mostly on both
 * sides of a limit, so a bound that moves by one, or a different rounding rule, makes a test fail.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/array_view.h"
#include "core/colour.h"
#include "support/error_of.h"

namespace zv {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Expected whenever a result leaves its target range. The other numbers used below are 5 for an
// invalid argument, 9 for a subscript and 11 for division by zero.
constexpr std::optional<int32_t> overflow = 6;

struct ConversionCase {
    double in;
    std::optional<int32_t> int16;  // expected value, or nullopt for an overflow
    std::optional<int32_t> int32;
};

// Rounding comes before the range check, which makes the limits uneven: 32767.5 ties to the even
// 32768 and overflows 16 bits, while -32768.5 ties to the even -32768 and still fits.
TEST(NumericConversion, RoundsHalfToEvenAndFailsOutOfRange) {
    const ConversionCase cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {-2.5, -2, -2},
        {2.4999999999999996, 2, 2},
        {0.49999999999999994, 0, 0},
        {32767.0, 32767, 32767},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.4, -32768, -32768},
        {-32768.5, -32768, -32768},
        {-32768.500001, std::nullopt, -32769},
        {-32769.0, std::nullopt, -32769},
        {2147483647.4, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.4, std::nullopt, -2147483647 - 1},
        {-2147483648.5, std::nullopt, -2147483647 - 1},
        {-2147483649.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Tests whether a value is present, not whether it is nonzero, so an expected 0 is still
        // compared.
        if (c.int16) {
            EXPECT_EQ(toInt16(c.in), *c.int16);
        } else {
            EXPECT_EQ(errorOf([&] { toInt16(c.in); }), overflow);
        }
        if (c.int32) {
            EXPECT_EQ(toInt32(c.in), *c.int32);
        } else {
            EXPECT_EQ(errorOf([&] { toInt32(c.in); }), overflow);
        }
    }
    // The same order holds for bytes: 254.5 ties to 254 and 255.4 drops to 255, but 255.5 becomes
    // 256 and -0.6 becomes -1, both out of range.
    EXPECT_EQ(toUInt8(254.5), 254);
    EXPECT_EQ(toUInt8(255.4), 255);
    EXPECT_EQ(toUInt8(-0.5), 0);
    EXPECT_EQ(errorOf([] { toUInt8(255.5); }), overflow);
    EXPECT_EQ(errorOf([] { toUInt8(-0.6); }), overflow);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the kept sign needs its own check.
    EXPECT_TRUE(std::signbit(roundHalfEven(-0.5)));
}

TEST(NumericArithmetic, IntegerResultsLeavingTheirRangeOverflow) {
    EXPECT_EQ(add16(32766, 1), 32767);
    EXPECT_EQ(errorOf([] { add16(32767, 1); }), overflow);
    EXPECT_EQ(errorOf([] { sub16(-32768, 1); }), overflow);
    // 8 * 4095 = 32760 still fits in 16 bits; the next factor gives 32768, one too many.
    EXPECT_EQ(mul16(8, 4095), 32760);
    EXPECT_EQ(errorOf([] { mul16(8, 4096); }), overflow);
    EXPECT_EQ(errorOf([] { add32(INT32_MAX, 1); }), overflow);
    EXPECT_EQ(errorOf([] { mul32(1 << 30, 2); }), overflow);
    EXPECT_EQ(sub32(INT32_MIN + 1, 1), INT32_MIN);
    EXPECT_EQ(subU8(1, 1), 0);
    EXPECT_EQ(errorOf([] { subU8(0, 1); }), overflow);
    EXPECT_EQ(errorOf([] { addU8(255, 1); }), overflow);
    EXPECT_EQ(mulU8(15, 17), 255);
}

TEST(NumericArithmetic, DivisionTruncatesAndRemainderFollowsTheDividend) {
    EXPECT_EQ(div32(-7, 2), -3);
    EXPECT_EQ(div32(7, -2), -3);
    EXPECT_EQ(mod32(-7, 3), -1);
    EXPECT_EQ(mod32(7, -3), 1);
    // The quotient 2147483648 does not fit, so div32 must fail for this pair, yet the remainder is
    // a valid 0. The plain C++ % operator is undefined here.
    EXPECT_EQ(mod32(INT32_MIN, -1), 0);
    EXPECT_EQ(errorOf([] { div32(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { mod32(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { div32(INT32_MIN, -1); }), overflow);
}

TEST(NumericFloating, FailuresInsteadOfInfinitiesAndNaN) {
    EXPECT_EQ(divide(1, 4), 0.25);
    EXPECT_EQ(errorOf([] { divide(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { divide(-1, -0.0); }), 11);
    // A zero divisor gives error 11 only with a nonzero dividend; 0 / 0 counts as an overflow.
    EXPECT_EQ(errorOf([] { divide(0, 0); }), overflow);
    EXPECT_EQ(errorOf([] { divide(1e300, 1e-300); }), overflow);
    EXPECT_EQ(errorOf([] { checkedDouble(nan); }), overflow);

    EXPECT_EQ(toFloat(0.1), 0.1f);
    // This is the largest float magnitude written as a double, so the limit itself must convert.
    EXPECT_EQ(toFloat(-3.4028234663852886e38), -std::numeric_limits<float>::max());
    EXPECT_EQ(errorOf([] { toFloat(3.5e38); }), overflow);
    EXPECT_EQ(errorOf([] { toFloat(inf); }), overflow);
    EXPECT_EQ(errorOf([] { toFloat(nan); }), overflow);

    EXPECT_EQ(checkedSqrt(2.25), 1.5);
    EXPECT_EQ(errorOf([] { checkedSqrt(-1); }), 5);
    EXPECT_EQ(checkedLog(1), 0.0);
    EXPECT_EQ(errorOf([] { checkedLog(0); }), 5);
    EXPECT_EQ(errorOf([] { checkedLog(-2); }), 5);
}

// The number is the enumerator's own value and the text follows from it, whereas the two-argument
// form carries a caller's number and text.
TEST(RuntimeErrors, CarryTheirNumberAndDescription) {
    const struct {
        ErrorNumber number;
        const char* description;
    } cases[] = {
        {ErrorNumber::InvalidArgument, "Invalid procedure call or argument"},
        {ErrorNumber::Overflow, "Overflow"},
        {ErrorNumber::OutOfMemory, "Out of memory"},
        {ErrorNumber::SubscriptOutOfRange, "Subscript out of range"},
        {ErrorNumber::DivisionByZero, "Division by zero"},
        {ErrorNumber::TypeMismatch, "Type mismatch"},
    };
    for (const auto& c : cases) {
        const RuntimeError e(c.number);
        EXPECT_EQ(e.number(), static_cast<int32_t>(c.number));
        EXPECT_STREQ(e.what(), c.description);
    }
    const RuntimeError own(380, "Number of samples must be a positive value of the form 2 ^ n");
    EXPECT_EQ(own.number(), 380);
    EXPECT_EQ(own.description(), "Number of samples must be a positive value of the form 2 ^ n");
}

// Valid indexes run from the lower bound to lower bound + length - 1, here -2 to -2 + 4 - 1 = 1.
TEST(ArrayViewBounds, HonoursItsOwnLowerBound) {
    int16_t storage[4] = {10, 11, 12, 13};
    const ArrayView<int16_t> view(storage, -2, 4);
    EXPECT_EQ(view.lowerBound(), -2);
    EXPECT_EQ(view.upperBound(), 1);
    EXPECT_EQ(view[-2], 10);
    EXPECT_EQ(view[1], 13);
    EXPECT_EQ(errorOf([&] { view[-3]; }), 9);
    EXPECT_EQ(errorOf([&] { view[2]; }), 9);

    // Lower bound plus length is 2147483648, beyond int32_t, though the upper bound itself fits.
    // INT32_MIN lies 4294967294 below the lower bound, a distance that also exceeds 32 bits, and
    // must still be refused.
    const ArrayView<int16_t> high(storage, INT32_MAX - 1, 2);
    EXPECT_EQ(high.upperBound(), INT32_MAX);
    EXPECT_EQ(high[INT32_MAX], 11);
    EXPECT_EQ(errorOf([&] { high[INT32_MIN]; }), 9);

    // With no elements the upper bound falls one below the lower, so even index 0 is refused
    // despite the storage behind it.
    const ArrayView<int16_t> empty(storage, 0, 0);
    EXPECT_EQ(empty.upperBound(), -1);
    EXPECT_EQ(errorOf([&] { empty[0]; }), 9);
}

// Red occupies the lowest byte, then green, then blue: 128 and 64 give 0x80 and 0x40 in
// 0x00408000. Both 300 and 32760 are capped at 0xFF, but a negative component is an error.
TEST(Colours, ComponentsAboveTheirRangeCountAsFull) {
    EXPECT_EQ(rgb(0, 128, 64), 0x00408000u);
    EXPECT_EQ(rgb(300, 0, 8 * 4095), 0x00FF00FFu);
    EXPECT_EQ(errorOf([] { rgb(-1, 0, 0); }), 5);
}

}  // namespace
}  // namespace zv
