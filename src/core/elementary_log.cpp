#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/elementary.h"
#include "core/elementary_double_double.h"
#include "core/elementary_rounding.h"
#include "core/elementary_tables.h"

// log first tries a quick evaluation good to 2^-67, which settles all but about one
// argument in 6000. The rest go through the accurate one: about 2^-100 relative in
// double-double, rounded once at the end, so a result can only come out wrong when the
// exact value lies within that of a midpoint between two doubles. The quick path only
// answers when the exact value is far from any midpoint, so both paths give the same bits.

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

// The bound on the quick evaluation's error, relative to the result: three times the sum of
// its parts (see logQuickly).
constexpr double kQuickLogError = 0x1p-66;

// log(m 2^exponent) = exponent ln 2 - log(reciprocal) + log(1 + u), u = m reciprocal - 1,
// as the accurate path splits it, with
//   exponent ln 2 (first piece) - log(reciprocal).hi + u.hi - u.hi^2 / 2   exact, in pairs
//   + the rest of ln 2 and log(reciprocal), u.lo (1 - u.hi), u.hi^3 (1/3 - u.hi/4 + ...)
// |u| <= 2^-8.47, and the result is no smaller than |u.hi| / 1.5, so the plain doubles stay
// below 2^-17.8 of it. Computing u.hi^3 (...) rounds four times on a value below
// 2^-18.4 |u.hi|: 2^-68.8 of the result; adding it to the rest rounds by 2^-70.8, dropping
// u.lo u.hi^2 costs 2^-69.3, the rounding of 1/3 2^-71.4 and the series' terms past u^9
// 2^-79: 2^-67.7 in all.
std::optional<double> logQuickly(int exponent, double m, const detail::LogEntry& entry,
                                 const Tables& t) {
    // u exactly: m's leading 26 bits and the other 27 times the 13-bit reciprocal are exact,
    // and the first product lies within 1% of 1, so subtracting 1 is exact too.
    double mHigh =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) & ~((std::uint64_t{1} << 27) - 1));
    DoubleDouble u = detail::twoSum(mHigh * entry.reciprocal - 1.0, (m - mHigh) * entry.reciprocal);
    double v = u.hi;

    // 1/3 - v/4 + ... + v^6/9 in Estrin's order, for a shorter chain of operations.
    const auto& c = t.logOnePlus;
    double v2 = v * v;
    double v4 = v2 * v2;
    double series = ((c[3].hi + v * c[4].hi) + v2 * (c[5].hi + v * c[6].hi)) +
                    v4 * ((c[7].hi + v * c[8].hi) + v2 * c[9].hi);
    double cubeTerms = (v2 * v) * series;

    double e = exponent;
    const auto& lnTwo = t.lnTwoPieces;
    DoubleDouble square = detail::twoProduct(v, v);
    DoubleDouble table = detail::twoSum(e * lnTwo[0], -entry.logReciprocal.hi);
    DoubleDouble quadratic = detail::fastTwoSum(v, -0.5 * square.hi);
    DoubleDouble sum = detail::twoSum(table.hi, quadratic.hi);
    double small = (e * lnTwo[2] - entry.logReciprocal.lo) + e * lnTwo[1] + (u.lo - v * u.lo) -
                   0.5 * square.lo + table.lo + quadratic.lo + sum.lo;
    return detail::roundedIfUnambiguous({sum.hi, small + cubeTerms},
                                        kQuickLogError * std::fabs(sum.hi));
}

double logAccurately(int exponent, double m, const detail::LogEntry& entry, const Tables& t) {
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
    // Subtracting the bits of the lowest such m, 0x1.6a09e667f3bcep-1 (sqrt(2) rounded up,
    // then the next double, halved), leaves the exponent in the top bits: no branch on
    // which half of the binade x lies in.
    auto bits = std::bit_cast<std::uint64_t>(x);
    std::uint64_t fromLowest = bits - 0x3fe6a09e667f3bceu;
    exponent += static_cast<int>(static_cast<std::int64_t>(fromLowest) >> 52);
    double m = std::bit_cast<double>(bits - (fromLowest & ~((std::uint64_t{1} << 52) - 1)));

    const Tables& t = detail::tables();
    auto index = static_cast<std::size_t>((m - 1.0) * 256.0 + (0.5 - detail::kLogTableFirst));
    const detail::LogEntry& entry = t.log[index];
    if (std::optional<double> quick = logQuickly(exponent, m, entry, t)) {
        return *quick;
    }
    return logAccurately(exponent, m, entry, t);
}

}  // namespace zv::elementary
