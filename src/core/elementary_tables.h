#pragma once

// Constants and tables shared by the elementary functions, computed on first use from the
// series in elementary_fixed_point.h.

#include <array>
#include <cstdint>

#include "core/elementary_double_double.h"

namespace zv::elementary::detail {

// log(m) = log(m * reciprocal) - log(reciprocal) with m * reciprocal - 1 small. Entry
// i - kLogTableFirst serves m near 1 + i/256 for m in [sqrt(1/2), sqrt(2)); reciprocal is
// 1/(1 + i/256) rounded to a multiple of 2^-12, exactly 1 for i = 0.
struct LogEntry {
    double reciprocal;
    DoubleDouble logReciprocal;
};
inline constexpr int kLogTableFirst = -75;
inline constexpr int kLogTableLast = 106;

struct SinCosEntry {
    DoubleDouble sin;
    DoubleDouble cos;
};

// 1280 bits of 2/pi reach past the largest double's exponent with room for the 288 bits a
// reduction uses.
inline constexpr int kTwoOverPiWords = 40;
inline constexpr int kSinCosEntries = 52;
inline constexpr int kSeriesTerms = 14;

struct Tables {
    // 2/pi in binary: word i holds the fraction bits of weights 2^-(32i+1) .. 2^-(32i+32).
    std::array<std::uint32_t, kTwoOverPiWords> twoOverPiBits;
    double twoOverPi;        // nearest double
    DoubleDouble piOverTwo;  // to about 107 bits
    // pi/2 cut into pieces of at most 33 bits, so that k * piece is exact for |k| < 2^20,
    // and the rounded remainder: together pi/2 to about 2^-185.
    std::array<double, 5> piOverTwoPieces;
    // ln 2 cut into two 42-bit pieces, so that e * piece is exact for |e| < 2^11, and the
    // rounded remainder: together ln 2 to about 2^-138.
    std::array<double, 3> lnTwoPieces;
    std::array<LogEntry, kLogTableLast - kLogTableFirst + 1> log;
    // sin(j/64) and cos(j/64): a reduced argument in [-pi/4, pi/4] is within 1/128 of one.
    std::array<SinCosEntry, kSinCosEntries> sinCos;
    // Entry n: the Taylor coefficient of x^n in sin x (n odd) or cos x (n even).
    std::array<DoubleDouble, kSeriesTerms> sinCosTaylor;
    // Entry n: the coefficient of t^n in log(1 + t); entry 0 unused.
    std::array<DoubleDouble, kSeriesTerms> logOnePlus;
};

// Built on the first call; thread-safe.
const Tables& tables();

}  // namespace zv::elementary::detail
