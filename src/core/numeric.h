#pragma once

// The numeric rules every layer obeys: rounding to nearest with ties to even, integer
// arithmetic that fails with Overflow instead of wrapping, floating operations that fail
// instead of producing infinities or NaN, and float stores that fail when out of range.

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors.h"

namespace zv {

// Nearest integer as a double, exact halves going to the even neighbour (2.5 -> 2, -0.5 -> -0).
double roundHalfEven(double v);

namespace detail {

// The conversions for values outside the range the hardware conversion settles alone: the
// exact halves at either end, values that do not fit, NaN.
int16_t toInt16Rarely(double v);
int32_t toInt32Rarely(double v);
uint8_t toUInt8Rarely(double v);

// The nearest integer, ties to even, for |v| < 2^31: SSE2's conversion under the default
// rounding mode, which every thread starts with and nothing here changes.
inline int32_t convertToNearest(double v) {
    return _mm_cvtsd_si32(_mm_set_sd(v));
}

}  // namespace detail

// Conversions of a fractional value to an integer type: round half even, Overflow when the
// result does not fit (NaN and infinities included). Strictly inside the half-way points
// beyond either end every value fits; those points themselves and everything else go the
// long way, which fails as it must. Inline: the frames convert every coordinate this way.
inline int16_t toInt16(double v) {
    if (v > -32768.5 && v < 32767.5) [[likely]] {
        return static_cast<int16_t>(detail::convertToNearest(v));
    }
    return detail::toInt16Rarely(v);
}
inline int32_t toInt32(double v) {
    if (v > -2147483648.5 && v < 2147483647.5) [[likely]] {
        return detail::convertToNearest(v);
    }
    return detail::toInt32Rarely(v);
}
inline uint8_t toUInt8(double v) {
    if (v > -0.5 && v < 255.5) [[likely]] {
        return static_cast<uint8_t>(detail::convertToNearest(v));
    }
    return detail::toUInt8Rarely(v);
}

// Narrows an exact integer result, Overflow when it leaves the target range.
template <class T>
T narrow(int64_t v) {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        raise(ErrorNumber::Overflow);
    }
    return static_cast<T>(v);
}

inline int16_t add16(int32_t a, int32_t b) {
    return narrow<int16_t>(int64_t{a} + b);
}
inline int16_t sub16(int32_t a, int32_t b) {
    return narrow<int16_t>(int64_t{a} - b);
}
inline int16_t mul16(int32_t a, int32_t b) {
    return narrow<int16_t>(int64_t{a} * b);
}
inline int32_t add32(int32_t a, int32_t b) {
    return narrow<int32_t>(int64_t{a} + b);
}
inline int32_t sub32(int32_t a, int32_t b) {
    return narrow<int32_t>(int64_t{a} - b);
}
inline int32_t mul32(int32_t a, int32_t b) {
    return narrow<int32_t>(int64_t{a} * b);
}
inline uint8_t addU8(int32_t a, int32_t b) {
    return narrow<uint8_t>(int64_t{a} + b);
}
inline uint8_t subU8(int32_t a, int32_t b) {
    return narrow<uint8_t>(int64_t{a} - b);
}
inline uint8_t mulU8(int32_t a, int32_t b) {
    return narrow<uint8_t>(int64_t{a} * b);
}

// Integer division truncating toward zero; DivisionByZero for b = 0, Overflow when the
// quotient leaves the range (INT32_MIN / -1).
int32_t div32(int32_t a, int32_t b);
// Remainder taking the sign of the dividend; DivisionByZero for b = 0.
int32_t mod32(int32_t a, int32_t b);

// Floating results: a NaN or an infinity is an Overflow (an invalid or overflowing operation).
inline double checkedDouble(double v) {
    if (!std::isfinite(v)) [[unlikely]] {
        raise(ErrorNumber::Overflow);
    }
    return v;
}
// The failure of x / 0: Overflow for 0 / 0 (and a NaN), DivisionByZero otherwise.
[[noreturn]] void failDivisionByZero(double a);
// Floating division: DivisionByZero for x / 0 with x != 0, Overflow for 0 / 0 and for
// infinite results. Inline: the oscilloscope divides twice a step.
inline double divide(double a, double b) {
    if (b == 0.0) [[unlikely]] {
        failDivisionByZero(a);
    }
    return checkedDouble(a / b);
}
// A 32-bit float store of a double expression: Overflow when the value does not fit.
// Inline: the transforms store every intermediate this way.
inline float toFloat(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) [[unlikely]] {
        raise(ErrorNumber::Overflow);
    }
    return f;
}

// Square root and natural logarithm with the automation runtime's failures: a negative
// argument to the root, a non-positive one to the logarithm, is an InvalidArgument.
// The IEEE square root, correctly rounded like every library's, in the one instruction the
// library may only reach past its check for setting errno.
inline double squareRoot(double v) {
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
}
// Inline, the root: the frames take one for every bar.
inline double checkedSqrt(double v) {
    if (v < 0.0 || std::isnan(v)) [[unlikely]] {
        raise(ErrorNumber::InvalidArgument);
    }
    return squareRoot(v);
}
double checkedLog(double v);

}  // namespace zv
