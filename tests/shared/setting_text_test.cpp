/*
 * Checks how settings turn from text into 16-bit and 32-bit integers, doubles and booleans, and
 * from values back into text. Each parsing table pairs a text with the outcome it must have,
 * either a value or the number of a RuntimeError. outcomeOf runs the real conversion and folds
 * both endings into one Outcome, so a single equality check covers success and failure alike. The
 * writing tests compare the text directly, and the one for doubles also feeds it back through the
 * parser.
 */
#include "shared/setting_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

#include "core/errors.h"

namespace zv {
namespace {

// Expected from RuntimeError::number(): overflow when a number lies outside the target's range,
// typeMismatch when the text does not read as a number.
constexpr int32_t overflow = 6;
constexpr int32_t typeMismatch = 13;

// A converted value, or the number of the error the conversion raised.
template <class T>
using Outcome = std::variant<T, int32_t>;

// T must be named by the caller, while F is deduced. Only a RuntimeError becomes an outcome; any
// other exception leaves the function and fails the test.
template <class T, class F>
Outcome<T> outcomeOf(F convert) {
    try {
        // The alternative is chosen by index because Outcome<int32_t> holds int32_t twice, which a
        // choice by type could not tell apart. Equality compares the index first, so a converted 6
        // never equals error 6.
        return Outcome<T>(std::in_place_index<0>, convert());
    } catch (const RuntimeError& e) {
        return Outcome<T>(std::in_place_index<1>, e.number());
    }
}

template <class T>
Outcome<T> value(T v) {
    return Outcome<T>(std::in_place_index<0>, v);
}

// T appears only in the return type, so callers have to spell it out, whereas value can deduce it.
template <class T>
Outcome<T> error(int32_t number) {
    return Outcome<T>(std::in_place_index<1>, number);
}

struct NumberCase {
    const char* text;
    Outcome<int16_t> int16;
    Outcome<int32_t> int32;
    Outcome<double> real;
};

// Taking an int16_t guarantees that the number fits all three types exactly.
NumberCase sameEverywhere(const char* text, int16_t v) {
    return {text, value<int16_t>(v), value<int32_t>(v), value<double>(v)};
}

// Both integer conversions must give v, while the double keeps its fraction. Halves go to the even
// neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
NumberCase rounded(const char* text, int16_t v, double real) {
    return {text, value<int16_t>(v), value<int32_t>(v), value<double>(real)};
}

NumberCase failing(const char* text, int32_t number) {
    return {text, error<int16_t>(number), error<int32_t>(number), error<double>(number)};
}

TEST(SettingText, NumbersAsTheAutomationRuntimeConvertsThem) {
    // The range is checked after rounding: 32767.4 becomes 32767 and fits int16_t, but 32767.5
    // becomes 32768 and overflows there while int32_t still takes it. Too small an exponent, as in
    // 1e-400, quietly yields 0, whereas 1e400 overflows even as a double. Blanks and tabs around a
    // number are accepted, but not inside it.
    const NumberCase cases[] = {
        sameEverywhere("0", 0),
        sameEverywhere("12", 12),
        sameEverywhere(" 12 ", 12),
        sameEverywhere("\t-7\t", -7),
        sameEverywhere("+5", 5),
        sameEverywhere("007", 7),
        sameEverywhere("1e3", 1000),
        sameEverywhere("1.5E+2", 150),
        sameEverywhere("25000e-3", 25),
        sameEverywhere("5.", 5),
        sameEverywhere("1e-400", 0),
        rounded("2.5", 2, 2.5),
        rounded("3.5", 4, 3.5),
        rounded("-2.5", -2, -2.5),
        rounded("0.5", 0, 0.5),
        rounded(".5", 0, 0.5),
        rounded("1.5", 2, 1.5),
        rounded("2.75", 3, 2.75),
        rounded("32767.4", 32767, 32767.4),
        sameEverywhere("-32768", -32768),
        {"32767.5", error<int16_t>(overflow), value<int32_t>(32768), value<double>(32767.5)},
        {"40000", error<int16_t>(overflow), value<int32_t>(40000), value<double>(40000)},
        {"16777215", error<int16_t>(overflow), value<int32_t>(16777215), value<double>(16777215)},
        {"-2147483648", error<int16_t>(overflow), value<int32_t>(-2147483647 - 1),
         value<double>(-2147483648.0)},
        {"2147483648", error<int16_t>(overflow), error<int32_t>(overflow),
         value<double>(2147483648.0)},
        failing("1e400", overflow),
        failing("-1e400", overflow),
        failing("", typeMismatch),
        failing("   ", typeMismatch),
        failing("abc", typeMismatch),
        failing("12abc", typeMismatch),
        failing("1 2", typeMismatch),
        failing(".", typeMismatch),
        failing("-", typeMismatch),
        failing("--1", typeMismatch),
        failing("1e", typeMismatch),
        failing("e5", typeMismatch),
        failing("1,5", typeMismatch),
        failing("0x10", typeMismatch),
        failing("inf", typeMismatch),
        failing("nan", typeMismatch),
        failing("True", typeMismatch),
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(outcomeOf<int16_t>([&] { return int16FromText(c.text); }), c.int16);
        EXPECT_EQ(outcomeOf<int32_t>([&] { return int32FromText(c.text); }), c.int32);
        EXPECT_EQ(outcomeOf<double>([&] { return doubleFromText(c.text); }), c.real);
    }
}

TEST(SettingText, BooleansAreWordsOrNumbers) {
    // The words match in any case and with blanks around them; other text must be a number, where
    // anything but zero is true. 0.25 is true, so the number is not rounded to an integer first,
    // and 1e400 reports the number's overflow rather than a mismatch.
    const std::pair<const char*, Outcome<bool>> cases[] = {
        {"True", value(true)},
        {"true", value(true)},
        {"TRUE", value(true)},
        {" False ", value(false)},
        {"fALSE", value(false)},
        {"0", value(false)},
        {"0.0", value(false)},
        {"-1", value(true)},
        {"1", value(true)},
        {"0.25", value(true)},
        {"yes", error<bool>(typeMismatch)},
        {"Tru", error<bool>(typeMismatch)},
        {"", error<bool>(typeMismatch)},
        {"1e400", error<bool>(overflow)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(outcomeOf<bool>([&] { return booleanFromText(text); }), expected);
    }
}

TEST(SettingText, IntegersAndBooleansAsWritten) {
    EXPECT_EQ(textOf(0), "0");
    EXPECT_EQ(textOf(-1), "-1");
    EXPECT_EQ(textOf(16777215), "16777215");
    // The lowest value has no positive counterpart in int32_t, so writing the digits of its
    // negation would overflow.
    EXPECT_EQ(textOf(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(booleanText(true), "True");
    EXPECT_EQ(booleanText(false), "False");
}

TEST(SettingText, DoublesWithFifteenDigitsAtMostAndNoTrailingZeros) {
    // 0.1 + 0.2 is slightly above 0.3 and loses the excess at fifteen digits. 123456789012345 just
    // fits and stays plain, while 1e15 needs sixteen digits and switches to an exponent; at the
    // small end the switch falls between 0.0001 and 0.00001. Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {2.5, "2.5"},
        {2.75, "2.75"},
        {0.5, "0.5"},
        {-1.25, "-1.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(doubleText(number), text);
        // A value read from the file is written back as it was.
        EXPECT_EQ(doubleText(doubleFromText(text)), text);
    }
}

}  // namespace
}  // namespace zv
