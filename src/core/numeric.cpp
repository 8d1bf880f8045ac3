/*
 * The out-of-line half of the numeric rules: rounding half to even, the conversions at and beyond
 * the ends of each integer range, and the checked division, remainder and logarithm. Failures
 * leave through raise() as a RuntimeError.
 */
#include "core/numeric.h"

#include <cmath>

#include "core/elementary.h"

namespace zv {

double roundHalfEven(double v) {
    if (!std::isfinite(v)) {
        return v;
    }
    const double lower = std::floor(v);
    const double fraction = v - lower;  // exact for every finite double
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        result = lower + 1.0;
    }
    // Restores the sign of a zero result: -0.3 has floor -1 and rounds up to +0, which becomes -0.
    return std::copysign(result, v);
}

namespace {

template <class T>
T roundTo(double v) {
    const double r = roundHalfEven(v);
    // Written so that NaN fails both comparisons.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max()))) {
        // Raised before the cast, which would be undefined out of range. For int16_t, 32767.5
        // rounds to 32768 and fails, while -32768.5 rounds to -32768 and fits.
        raise(ErrorNumber::Overflow);
    }
    return static_cast<T>(r);
}

}  // namespace

namespace detail {

int16_t toInt16Rarely(double v) {
    return roundTo<int16_t>(v);
}
int32_t toInt32Rarely(double v) {
    return roundTo<int32_t>(v);
}
uint8_t toUInt8Rarely(double v) {
    return roundTo<uint8_t>(v);
}

}  // namespace detail

int32_t div32(int32_t a, int32_t b) {
    if (b == 0) {
        raise(ErrorNumber::DivisionByZero);
    }
    return narrow<int32_t>(int64_t{a} / b);
}

int32_t mod32(int32_t a, int32_t b) {
    if (b == 0) {
        raise(ErrorNumber::DivisionByZero);
    }
    // In 64 bits INT32_MIN % -1 is plainly 0; in 32 bits it would be undefined.
    return static_cast<int32_t>(int64_t{a} % b);
}

void failDivisionByZero(double a) {
    raise(a == 0.0 || std::isnan(a) ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero);
}

double checkedLog(double v) {
    // Negated so that NaN is refused too.
    if (!(v > 0.0)) {
        raise(ErrorNumber::InvalidArgument);
    }
    return checkedDouble(elementary::log(v));
}

}  // namespace zv
