#include <bit>
#include <cstdint>
#include <limits>

#include "core/elementary.h"
#include "core/elementary_double_double.h"
#include "core/elementary_tables.h"

// log evaluates to about 2^-100 relative in double-double and rounds once at the end, so a
// result can only come out wrong when the exact value lies within that of a midpoint
// between two doubles.

namespace zv::elementary {
namespace {

using detail::DoubleDouble;
using detail::Tables;

// log(1 + u) for |u| <= 2^-8.4: the series at u.hi, whose terms from u^8 on are below 2^-53
// of the result and go in plain doubles, then u.lo / (1 + u.hi), the only term of u.lo
// left above 2^-106.
DoubleDouble logOnePlusSmall(DoubleDouble u, const Tables& t) {
    const auto& c = t.logOnePlus;
    double v = u.hi;
    double tail =
        c[8].hi + v * (c[9].hi + v * (c[10].hi + v * (c[11].hi + v * (c[12].hi + v * c[13].hi))));
    DoubleDouble q = c[7] + tail * v;
    for (std::size_t n = 6; n >= 2; --n) {
        q = c[n] + q * v;
    }
    DoubleDouble result = q * detail::twoProduct(v, v) + v;  // v + v^2 (c2 + c3 v + ...)
    return result + u.lo / (1.0 + v);
}

}  // namespace

double log(double x) {
    if (!(x > 0.0)) {
        if (x == 0.0) {
            return -std::numeric_limits<double>::infinity();
        }
        return x < 0.0 ? std::numeric_limits<double>::quiet_NaN() : x;
    }
    if (x == std::numeric_limits<double>::infinity()) {
        return x;
    }

    // x = m 2^exponent with m in [sqrt(1/2), sqrt(2)], so that log m is small next to
    // exponent * ln 2 unless exponent is 0: no cancellation either way.
    int exponent = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= 0x1p54;
        exponent = -54;
    }
    auto bits = std::bit_cast<std::uint64_t>(x);
    exponent += static_cast<int>(bits >> 52) - 1023;
    double m = std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) |
                                     (std::uint64_t{1023} << 52));
    if (m > 0x1.6a09e667f3bcdp+0) {  // sqrt(2) rounded up
        m *= 0.5;
        ++exponent;
    }

    const Tables& t = detail::tables();
    auto index = static_cast<std::size_t>((m - 1.0) * 256.0 + (0.5 - detail::kLogTableFirst));
    const detail::LogEntry& entry = t.log[index];
    // m * reciprocal - 1 exactly: p.hi is within 1% of 1, so p.hi - 1 is exact.
    DoubleDouble p = detail::twoProduct(m, entry.reciprocal);
    DoubleDouble u = detail::twoSum(p.hi - 1.0, p.lo);

    // log x = exponent ln 2 - log(reciprocal) + log(1 + u); exponent times each ln 2 piece
    // is exact.
    double e = exponent;
    const auto& lnTwo = t.lnTwoPieces;
    DoubleDouble sum = detail::twoSum(e * lnTwo[0], -entry.logReciprocal.hi);
    sum = sum + e * lnTwo[1];
    sum = sum + (e * lnTwo[2] - entry.logReciprocal.lo);
    sum = sum + logOnePlusSmall(u, t);
    return sum.hi + sum.lo;
}

}  // namespace zv::elementary
