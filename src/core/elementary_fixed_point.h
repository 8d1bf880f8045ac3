#pragma once

// Multi-word fixed-point arithmetic from which the elementary functions derive every
// constant they need (pi, 2/pi to 1280 bits, logarithms, sines, series coefficients). Each
// value comes from a short series whose terms need only division and multiplication by
// small integers, so it can be checked by reading the series instead of trusting pasted
// digits. It runs once, when the tables are first used; the compiler's constant evaluator
// would take far too long over the 1280 bits of 2/pi.

#include <bit>
#include <cstdint>

#include "core/elementary_double_double.h"

namespace zv::elementary::detail {

// A non-negative number: word 0 is the integer part, words 1..N-1 the fraction, most
// significant first. Operations truncate, so each loses at most one unit of the last word.
template <int N>
struct Fixed {
    std::uint32_t w[N]{};

    static constexpr int kLowestExponent = -32 * (N - 1);

    static Fixed integer(std::uint32_t v) {
        Fixed f;
        f.w[0] = v;
        return f;
    }

    bool isZero() const {
        for (std::uint32_t word : w) {
            if (word != 0) {
                return false;
            }
        }
        return true;
    }

    friend bool operator>=(const Fixed& a, const Fixed& b) {
        for (int i = 0; i < N; ++i) {
            if (a.w[i] != b.w[i]) {
                return a.w[i] > b.w[i];
            }
        }
        return true;
    }

    friend Fixed operator+(const Fixed& a, const Fixed& b) {
        Fixed r;
        std::uint64_t carry = 0;
        for (int i = N - 1; i >= 0; --i) {
            std::uint64_t s = std::uint64_t{a.w[i]} + b.w[i] + carry;
            r.w[i] = static_cast<std::uint32_t>(s);
            carry = s >> 32;
        }
        return r;
    }

    // Requires a >= b.
    friend Fixed operator-(const Fixed& a, const Fixed& b) {
        Fixed r;
        std::uint64_t borrow = 0;
        for (int i = N - 1; i >= 0; --i) {
            std::uint64_t d = std::uint64_t{a.w[i]} - b.w[i] - borrow;
            r.w[i] = static_cast<std::uint32_t>(d);
            borrow = (d >> 32) != 0 ? 1 : 0;
        }
        return r;
    }

    // The integer part must stay below 2^32.
    Fixed times(std::uint32_t m) const {
        Fixed r;
        std::uint64_t carry = 0;
        for (int i = N - 1; i >= 0; --i) {
            std::uint64_t p = std::uint64_t{w[i]} * m + carry;
            r.w[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        return r;
    }

    Fixed over(std::uint32_t d) const {
        Fixed r;
        std::uint64_t rest = 0;
        for (int i = 0; i < N; ++i) {
            std::uint64_t cur = (rest << 32) | w[i];
            r.w[i] = static_cast<std::uint32_t>(cur / d);
            rest = cur % d;
        }
        return r;
    }

    // The bit of weight 2^k (0 outside the representable range).
    unsigned bit(int k) const {
        int index = 31 - k;  // counted from the top of word 0
        if (index < 0 || index >= 32 * N) {
            return 0;
        }
        return (w[index / 32] >> (31 - index % 32)) & 1u;
    }

    void setBit(int k) {
        int index = 31 - k;
        w[index / 32] |= 1u << (31 - index % 32);
    }

    // Fraction bits of weights 2^-first .. 2^-(first + count - 1) as an integer, count <= 64.
    std::uint64_t fractionBits(int first, int count) const {
        std::uint64_t v = 0;
        for (int i = 0; i < count; ++i) {
            v = (v << 1) | bit(-first - i);
        }
        return v;
    }
};

inline double timesPowerOfTwo(double v, int k) {
    for (; k > 0; --k) {
        v *= 2.0;
    }
    for (; k < 0; ++k) {
        v *= 0.5;
    }
    return v;
}

// The double nearest to a (ties to even).
template <int N>
double toDouble(const Fixed<N>& a) {
    int lead = 31;
    while (lead >= Fixed<N>::kLowestExponent && a.bit(lead) == 0) {
        --lead;
    }
    if (lead < Fixed<N>::kLowestExponent) {
        return 0.0;
    }
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 53; ++i) {
        mantissa = (mantissa << 1) | a.bit(lead - i);
    }
    bool sticky = false;
    for (int k = lead - 54; k >= Fixed<N>::kLowestExponent; --k) {
        sticky = sticky || a.bit(k) != 0;
    }
    if (a.bit(lead - 53) != 0 && (sticky || (mantissa & 1) != 0)) {
        ++mantissa;
    }
    return timesPowerOfTwo(static_cast<double>(mantissa), lead - 52);
}

// v, whose bits must all lie on a's grid, as a fixed-point number.
template <int N>
Fixed<N> toFixed(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    int exponent = static_cast<int>(bits >> 52) - 1075;
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    Fixed<N> f;
    for (int i = 0; i < 53; ++i) {
        if (((mantissa >> i) & 1) != 0) {
            f.setBit(exponent + i);
        }
    }
    return f;
}

// a rounded to a double-double: hi is the nearest double, lo the nearest to the remainder.
template <int N>
DoubleDouble toDoubleDouble(const Fixed<N>& a) {
    double hi = toDouble(a);
    if (hi == 0.0) {
        return {};
    }
    Fixed<N> hiFixed = toFixed<N>(hi);
    if (a >= hiFixed) {
        return {hi, toDouble(a - hiFixed)};
    }
    return {hi, -toDouble(hiFixed - a)};
}

// atan(1/n) = sum (-1)^k / ((2k + 1) n^(2k+1)).
template <int N>
Fixed<N> arctanOfInverse(std::uint32_t n) {
    Fixed<N> positive;
    Fixed<N> negative;
    Fixed<N> power = Fixed<N>::integer(1).over(n);
    for (std::uint32_t k = 0; !power.isZero(); ++k) {
        Fixed<N> term = power.over(2 * k + 1);
        if (k % 2 == 0) {
            positive = positive + term;
        } else {
            negative = negative + term;
        }
        power = power.over(n * n);
    }
    return positive - negative;
}

// Machin: pi = 16 atan(1/5) - 4 atan(1/239).
template <int N>
Fixed<N> pi() {
    return arctanOfInverse<N>(5).times(16) - arctanOfInverse<N>(239).times(4);
}

// atanh(p/q) = sum (p/q)^(2k+1) / (2k + 1), for p < q and q^2 < 2^32.
template <int N>
Fixed<N> artanhOfRatio(std::uint32_t p, std::uint32_t q) {
    Fixed<N> sum;
    Fixed<N> power = Fixed<N>::integer(p).over(q);
    for (std::uint32_t k = 0; !power.isZero(); ++k) {
        sum = sum + power.over(2 * k + 1);
        power = power.times(p * p).over(q * q);
    }
    return sum;
}

// sin(j/64) and cos(j/64) by their Taylor series, for j <= 64.
template <int N>
Fixed<N> sinOfSixtyFourths(std::uint32_t j) {
    Fixed<N> positive;
    Fixed<N> negative;
    Fixed<N> term = Fixed<N>::integer(j).over(64);
    for (std::uint32_t k = 0; !term.isZero(); ++k) {
        if (k % 2 == 0) {
            positive = positive + term;
        } else {
            negative = negative + term;
        }
        term = term.times(j * j).over(64 * 64).over((2 * k + 2) * (2 * k + 3));
    }
    return positive - negative;
}

template <int N>
Fixed<N> cosOfSixtyFourths(std::uint32_t j) {
    Fixed<N> positive;
    Fixed<N> negative;
    Fixed<N> term = Fixed<N>::integer(1);
    for (std::uint32_t k = 0; !term.isZero(); ++k) {
        if (k % 2 == 0) {
            positive = positive + term;
        } else {
            negative = negative + term;
        }
        term = term.times(j * j).over(64 * 64).over((2 * k + 1) * (2 * k + 2));
    }
    return positive - negative;
}

// The Taylor coefficient of x^n in sin x (n odd) or cos x (n even): (-1)^(n/2) / n!.
inline DoubleDouble sinCosTaylorCoefficient(std::uint32_t n) {
    Fixed<8> f = Fixed<8>::integer(1);
    for (std::uint32_t i = 2; i <= n; ++i) {
        f = f.over(i);
    }
    DoubleDouble v = toDoubleDouble(f);
    return (n / 2) % 2 == 0 ? v : -v;
}

// The coefficient of t^n in log(1 + t): (-1)^(n+1) / n.
inline DoubleDouble logOnePlusCoefficient(std::uint32_t n) {
    DoubleDouble v = toDoubleDouble(Fixed<6>::integer(1).over(n));
    return n % 2 == 1 ? v : -v;
}

}  // namespace zv::elementary::detail
