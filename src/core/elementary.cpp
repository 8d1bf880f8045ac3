#include "core/elementary.h"

#include <cmath>

#include "core/elementary_double_double.h"
#include "core/elementary_reduction.h"
#include "core/elementary_tables.h"

// sin and cos evaluate to about 2^-100 relative in double-double and round once at the end,
// so a result can only come out wrong when the exact value lies within 2^-100 of a midpoint
// between two doubles: a chance of about 2^-46 per argument.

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
    const Tables& t = detail::tables();
    detail::ReducedAngle angle = detail::reduceAngle(x, t);
    SinCos v = sinCosReduced(angle.r, t);
    DoubleDouble result = angle.quadrant == 0   ? v.sin
                          : angle.quadrant == 1 ? v.cos
                          : angle.quadrant == 2 ? -v.sin
                                                : -v.cos;
    return result.hi + result.lo;
}

double cos(double x) {
    // Below 2^-27, x^2/2 is under half an ulp of 1, so cos x rounds to 1.
    if (std::fabs(x) < 0x1p-27) {
        return 1.0;
    }
    if (!std::isfinite(x)) {
        return notANumberFor(x);
    }
    const Tables& t = detail::tables();
    detail::ReducedAngle angle = detail::reduceAngle(x, t);
    SinCos v = sinCosReduced(angle.r, t);
    DoubleDouble result = angle.quadrant == 0   ? v.cos
                          : angle.quadrant == 1 ? -v.sin
                          : angle.quadrant == 2 ? -v.cos
                                                : v.sin;
    return result.hi + result.lo;
}

}  // namespace zv::elementary
