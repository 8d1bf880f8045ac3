#include "core/elementary.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/elementary_double_double.h"
#include "core/elementary_reduction.h"
#include "core/elementary_rounding.h"
#include "core/elementary_tables.h"

// sin and cos first try a quick evaluation good to 2^-64, which settles all but about one
// argument in 600. The rest go through the accurate one: about 2^-100 relative in
// double-double, rounded once at the end, so a result can only come out wrong when the
// exact value lies within 2^-100 of a midpoint between two doubles: a chance of about 2^-46
// per argument. The quick path only answers when the exact value is far from any midpoint,
// so both paths give the same bits.

namespace zv::elementary {
namespace {

using detail::DoubleDouble;
using detail::Tables;

struct SinCos {
    DoubleDouble sin;
    DoubleDouble cos;
};

// sin and cos of |r| <= pi/4 (plus a hair) as sin(a + d) with a = j/64 from the table and
// |d| <= 1/128, so that short series in d suffice.
SinCos sinCosReduced(DoubleDouble r, const Tables& t) {
    bool negative = r.hi < 0;
    DoubleDouble a = negative ? -r : r;
    int j = static_cast<int>(a.hi * 64.0 + 0.5);
    const detail::SinCosEntry& near = t.sinCos[static_cast<std::size_t>(j)];
    // a.hi - j/64 is exact: the two are within a factor of two of each other.
    DoubleDouble d = detail::twoSum(a.hi - j * (1.0 / 64.0), a.lo);

    // Series in z = d.hi^2 <= 2^-14. Terms below 2^-50 of the leading one go in plain
    // doubles; the rest need double-double for the last bits to survive.
    const auto& c = t.sinCosTaylor;
    double dh = d.hi;
    DoubleDouble z = detail::twoProduct(dh, dh);
    double sinTail = c[9].hi + z.hi * (c[11].hi + z.hi * c[13].hi);
    DoubleDouble s = c[7] + sinTail * z.hi;
    s = c[5] + s * z;
    s = c[3] + s * z;
    DoubleDouble sinD = s * z * dh + dh;
    double cosTail = c[8].hi + z.hi * (c[10].hi + z.hi * c[12].hi);
    DoubleDouble k = c[6] + cosTail * z.hi;
    k = c[4] + k * z;
    k = c[2] + k * z;
    DoubleDouble cosD = k * z + 1.0;
    // d.lo <= 2^-53 d.hi: its first-order terms are all that is left above 2^-106.
    sinD = sinD + d.lo * cosD.hi;
    cosD = cosD + -(d.lo * sinD.hi);

    SinCos out{near.sin * cosD + near.cos * sinD, near.cos * cosD + -(near.sin * sinD)};
    if (negative) {
        out.sin = -out.sin;
    }
    return out;
}

// The bound on the quick evaluation's error, relative to the result: nearly twice the sum of
// its parts (see sinShiftedQuickly).
constexpr double kQuickSinCosError = 0x1p-63;

// Adding and then subtracting 1.5 2^46 rounds a number below 2^45 to a multiple of 1/64, in
// two additions where a round trip through an integer takes four slower steps.
constexpr double kSixtyFourthsRounder = 0x1.8p46;

// sin(x + shift pi/2) by the quick reduction and the same table as sinCosReduced, but with
// only the leading products exact: f(a + d) = u cos d + v sin d with (u, v) = (sin a, cos a)
// or (cos a, -sin a), both times the sign of the result, split as
//   u.hi + v.hi d.hi                                      exact, in double-double
//   + u.hi (cos d - 1) + v.hi (sin d - d)                 below 2^-13.8 |f|, in doubles
//   + u.lo + v.hi d.lo + v.lo d.hi - u.hi d.hi d.lo       below 2^-51 |f|, in doubles
// |f| is at least |u| / 2 and |d| (sin with a >= 1/64), or 0.7 (cos), or |d| (a = 0).
// Computing u.hi (cos d - 1) rounds four times on a value below 2^-15 |u|: 2^-65 |f|; the
// sine's tail adds 2^-66.8 |f|, the two sums it goes through 2^-65.8 |f|, the dropped
// u.lo (cos d - 1) 2^-67 |f| and the dropped higher-order terms in d.lo less than 2^-70 |f|:
// 2^-63.9 |f| in all. Beyond that comes the reduction's own error, passed on as it is since
// |f'| <= 1.
std::optional<double> sinShiftedQuickly(double x, int shift, const Tables& t) {
    detail::QuickReducedAngle reduced = detail::reduceAngleQuickly(x, t);
    unsigned n = static_cast<unsigned>(reduced.angle.quadrant + shift) & 3;
    unsigned cosine = n & 1;
    double rh = std::fabs(reduced.angle.r.hi);
    double rl = reduced.angle.r.lo * std::copysign(1.0, reduced.angle.r.hi);
    double rounded = rh + kSixtyFourthsRounder;
    double a = rounded - kSixtyFourthsRounder;
    DoubleDouble d = detail::twoSum(rh - a, rl);  // rh - a is exact: the two are within 2x

    // sin is odd, cos even, and the upper two quadrants negate both; the signs go on the table
    // values, away from the chain of operations on d, and are picked by index because the
    // quadrants of successive arguments come in no order a branch predictor could learn.
    constexpr double kSigns[2] = {1.0, -1.0};
    auto negative = static_cast<unsigned>(std::signbit(reduced.angle.r.hi));
    double sign = kSigns[(n >> 1) ^ (negative & ~cosine)];
    auto j = static_cast<std::size_t>(std::bit_cast<std::uint64_t>(rounded) -
                                      std::bit_cast<std::uint64_t>(kSixtyFourthsRounder));
    const detail::SinCosEntry& near = t.sinCos[j];
    const DoubleDouble& uTable = cosine != 0 ? near.cos : near.sin;
    const DoubleDouble& vTable = cosine != 0 ? near.sin : near.cos;
    double vSign = kSigns[cosine] * sign;
    DoubleDouble u{uTable.hi * sign, uTable.lo * sign};
    DoubleDouble v{vTable.hi * vSign, vTable.lo * vSign};

    // Taylor series to d^9 and d^8, in Estrin's order for a shorter chain: what they leave
    // out is below 2^-70 of the result.
    const auto& c = t.sinCosTaylor;
    double dh = d.hi;
    double z = dh * dh;
    double z2 = z * z;
    double cosMinusOne = z * ((c[2].hi + z * c[4].hi) + z2 * (c[6].hi + z * c[8].hi));
    double sinMinusD = (dh * z) * ((c[3].hi + z * c[5].hi) + z2 * (c[7].hi + z * c[9].hi));

    DoubleDouble lead = detail::twoProduct(v.hi, dh);
    DoubleDouble sum = detail::fastTwoSum(u.hi, lead.hi);  // |u.hi| >= |v.hi d| or u.hi = 0
    double small = u.lo + v.hi * d.lo + v.lo * dh - u.hi * (dh * d.lo) + sum.lo + lead.lo;
    double large = u.hi * cosMinusOne + v.hi * sinMinusD;
    return detail::roundedIfUnambiguous({sum.hi, large + small},
                                        kQuickSinCosError * std::fabs(sum.hi) + reduced.error);
}

// sin(x + shift pi/2) to about 2^-100, correctly rounded but for that chance in 2^46.
double sinShiftedAccurately(double x, int shift, const Tables& t) {
    detail::ReducedAngle angle = detail::reduceAngle(x, t);
    SinCos v = sinCosReduced(angle.r, t);
    int n = (angle.quadrant + shift) & 3;
    DoubleDouble result = n == 0 ? v.sin : n == 1 ? v.cos : n == 2 ? -v.sin : -v.cos;
    return result.hi + result.lo;
}

double sinShifted(double x, int shift) {
    const Tables& t = detail::tables();
    if (std::optional<double> quick = sinShiftedQuickly(x, shift, t)) {
        return *quick;
    }
    return sinShiftedAccurately(x, shift, t);
}

// Infinities and NaN give NaN.
double notANumberFor(double x) {
    return x - x;
}

}  // namespace

double sin(double x) {
    // Below 2^-26, x^3/6 is under half an ulp of x, so sin x rounds to x (-0 included).
    if (std::fabs(x) < 0x1p-26) {
        return x;
    }
    if (!std::isfinite(x)) {
        return notANumberFor(x);
    }
    return sinShifted(x, 0);
}

double cos(double x) {
    // Below 2^-27, x^2/2 is under half an ulp of 1, so cos x rounds to 1.
    if (std::fabs(x) < 0x1p-27) {
        return 1.0;
    }
    if (!std::isfinite(x)) {
        return notANumberFor(x);
    }
    // cos x = sin(x + pi/2).
    return sinShifted(x, 1);
}

}  // namespace zv::elementary
