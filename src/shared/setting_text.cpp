#include "shared/setting_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/errors.h"
#include "core/numeric.h"
#include "shared/trimmed.h"

namespace zv {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a number text: sign, digits with an optional '.' fraction, an optional
// exponent; TypeMismatch for anything else. std::from_chars does the decimal conversion
// because it ignores the locale, like the file's texts must.
double parseNumber(std::string_view text) {
    text = trimmed(text, isBlank);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    size_t at = 0;
    // One more than the power of ten of the mantissa's first significant digit: whether the
    // number is at least 1, which tells an overflow from an underflow below.
    int64_t magnitude = 0;
    bool anyDigit = false;
    bool significant = false;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        anyDigit = true;
        significant = significant || text[at] != '0';
        magnitude += significant ? 1 : 0;
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            anyDigit = true;
            if (!significant) {
                significant = text[at] != '0';
                magnitude -= significant ? 0 : 1;
            }
        }
    }
    if (!anyDigit) {
        raise(ErrorNumber::TypeMismatch);
    }
    int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        if (at == text.size() || !isDigit(text[at])) {
            raise(ErrorNumber::TypeMismatch);
        }
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Saturates far beyond any double's range; the exact value no longer matters.
            exponent = std::min<int64_t>(exponent * 10 + (text[at] - '0'), 1'000'000);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != text.size()) {
        raise(ErrorNumber::TypeMismatch);
    }

    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value unspecified here; the magnitude says which way it went.
        if (magnitude + exponent > 0) {
            raise(ErrorNumber::Overflow);
        }
        value = 0.0;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        raise(ErrorNumber::TypeMismatch);
    }
    return negative ? -value : value;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

}  // namespace

int16_t int16FromText(std::string_view text) {
    return toInt16(parseNumber(text));
}

int32_t int32FromText(std::string_view text) {
    return toInt32(parseNumber(text));
}

double doubleFromText(std::string_view text) {
    return parseNumber(text);
}

bool booleanFromText(std::string_view text) {
    const std::string_view word = trimmed(text, isBlank);
    if (equalsIgnoringCase(word, "true")) {
        return true;
    }
    if (equalsIgnoringCase(word, "false")) {
        return false;
    }
    return parseNumber(word) != 0.0;
}

std::string textOf(int32_t value) {
    return std::to_string(value);
}

std::string booleanText(bool value) {
    return value ? "True" : "False";
}

std::string doubleText(double value) {
    // Always '.', never the user's decimal separator: one settings file must read back the
    // same on every machine, whatever locale wrote it. Negative zero is written as "0".
    if (value == 0.0) {
        return "0";
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                   std::numeric_limits<double>::digits10)
                         .ptr;
    std::replace(text, end, 'e', 'E');
    return std::string(text, end);
}

}  // namespace zv
