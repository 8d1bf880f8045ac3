#pragma once

// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two doubles with
// |lo| <= ulp(hi) / 2, good for about 106 bits. The error-free building blocks (twoSum,
// twoProduct) rely only on IEEE round-to-nearest doubles, so they give the same bits on every
// SSE2 build. twoProduct uses Dekker's splitting instead of a fused multiply-add because the
// 32-bit Windows build has no hardware FMA to count on.

namespace zv::elementary::detail {

struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly, for any a and b.
constexpr DoubleDouble twoSum(double a, double b) {
    double s = a + b;
    double bPart = s - a;
    double aPart = s - bPart;
    return {s, (a - aPart) + (b - bPart)};
}

// a + b exactly when |a| >= |b| (or a == 0).
constexpr DoubleDouble fastTwoSum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}

// a * b exactly, for |a|, |b| well inside the double range (no overflow in the splitting,
// no underflow of the product's low part).
constexpr DoubleDouble twoProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1: splits 53 bits into 26 + 27
    double ta = kSplitter * a;
    double aHi = ta - (ta - a);
    double aLo = a - aHi;
    double tb = kSplitter * b;
    double bHi = tb - (tb - b);
    double bLo = b - bHi;
    double p = a * b;
    return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

constexpr DoubleDouble operator-(DoubleDouble a) {
    return {-a.hi, -a.lo};
}

constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    DoubleDouble high = twoSum(a.hi, b.hi);
    DoubleDouble low = twoSum(a.lo, b.lo);
    high = fastTwoSum(high.hi, high.lo + low.hi);
    return fastTwoSum(high.hi, high.lo + low.lo);
}

constexpr DoubleDouble operator+(DoubleDouble a, double b) {
    DoubleDouble s = twoSum(a.hi, b);
    return fastTwoSum(s.hi, s.lo + a.lo);
}

constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = twoProduct(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble operator*(DoubleDouble a, double b) {
    DoubleDouble p = twoProduct(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

}  // namespace zv::elementary::detail
