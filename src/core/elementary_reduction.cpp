#include "core/elementary_reduction.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace zv::elementary::detail {
namespace {

double powerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

// Bits lowest .. lowest + 63 of the little-endian number p[0 .. count - 1].
std::uint64_t bitWindow(const std::uint32_t* p, int count, int lowest) {
    auto word = [&](int k) -> std::uint64_t { return k < count ? p[k] : 0; };
    int i = lowest / 32;
    int s = lowest % 32;
    std::uint64_t low = (word(i) | word(i + 1) << 32) >> s;
    return s == 0 ? low : low | word(i + 2) << (64 - s);
}

}  // namespace

// Payne-Hanek: |x| * 2/pi mod 4 from only the bits of 2/pi that matter at x's exponent.
// The closest any double comes to a multiple of pi/2 is about 2^-61, so 288 bits of 2/pi
// past the point where whole turns drop out still leave the 128 bits read below the leading
// zeros exact in the worst case.
ReducedAngle reduceAngleFar(double x, const Tables& t) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1075;  // |x| = mantissa 2^exponent

    // Word i of 2/pi adds mantissa * word * 2^(exponent - 32i - 32), a whole number of turns
    // (a multiple of 4 quadrants) once exponent - 32i - 32 >= 2: those words are skipped.
    constexpr int kWords = 9;
    int first = exponent >= 34 ? (exponent - 34) / 32 + 1 : 0;
    std::uint32_t product[kWords + 2] = {};
    const std::uint64_t halves[2] = {mantissa & 0xffffffffu, mantissa >> 32};
    for (int h = 0; h < 2; ++h) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kWords; ++i) {
            std::uint64_t word = t.twoOverPiBits[static_cast<std::size_t>(first + kWords - 1 - i)];
            std::uint64_t s = word * halves[h] + product[i + h] + carry;
            product[i + h] = static_cast<std::uint32_t>(s);
            carry = s >> 32;
        }
        product[kWords + h] = static_cast<std::uint32_t>(carry);
    }

    // Bit `point` of the product has weight one quadrant.
    int point = 32 * (first + kWords) - exponent;
    auto quadrant = static_cast<int>(bitWindow(product, kWords + 2, point) & 3);
    std::uint64_t f2 = bitWindow(product, kWords + 2, point - 64);
    std::uint64_t f1 = bitWindow(product, kWords + 2, point - 128);
    std::uint64_t f0 = bitWindow(product, kWords + 2, point - 192);

    // Round to the nearest quadrant: a fraction of 1/2 or more becomes 1 - fraction below
    // the next one.
    bool negative = (f2 >> 63) != 0;
    if (negative) {
        ++quadrant;
        f2 = ~f2;
        f1 = ~f1;
        f0 = ~f0;
        if (++f0 == 0 && ++f1 == 0) {
            ++f2;
        }
    }

    // Normalise the 192-bit fraction and read its top 128 bits as 53 + 53 + 22.
    int shift = 0;
    for (int i = 0; i < 2 && f2 == 0; ++i) {
        f2 = f1;
        f1 = f0;
        f0 = 0;
        shift += 64;
    }
    int zeros = std::countl_zero(f2);
    if (zeros != 0 && zeros != 64) {
        f2 = f2 << zeros | f1 >> (64 - zeros);
        f1 = f1 << zeros | f0 >> (64 - zeros);
        shift += zeros;
    }
    DoubleDouble fraction =
        fastTwoSum(static_cast<double>(f2 >> 11) * powerOfTwo(-53 - shift),
                   static_cast<double>((f2 & 0x7ff) << 42 | f1 >> 22) * powerOfTwo(-106 - shift));
    fraction = fastTwoSum(
        fraction.hi, fraction.lo + static_cast<double>(f1 & 0x3fffff) * powerOfTwo(-128 - shift));

    DoubleDouble r = fraction * t.piOverTwo;
    if (negative) {
        r = -r;
    }
    if (x < 0) {
        return {-quadrant & 3, -r};
    }
    return {quadrant & 3, r};
}

ReducedAngle reduceAngle(double x, const Tables& t) {
    double magnitude = std::fabs(x);
    if (magnitude <= 0.5 * t.piOverTwo.hi) {
        return {0, {x, 0.0}};
    }
    // Cody-Waite: k * piece is exact for each 33-bit piece while |k| < 2^20, and x - k * p0 is
    // exact because the two are within a factor of two.
    if (magnitude < 0x1p19) {
        double q = x * t.twoOverPi;
        int k = static_cast<int>(q + (q < 0 ? -0.5 : 0.5));
        double kd = k;
        const auto& p = t.piOverTwoPieces;
        DoubleDouble r = twoSum(x - kd * p[0], -(kd * p[1]));
        r = r + -(kd * p[2]);
        r = r + -(kd * p[3]);
        r = fastTwoSum(r.hi, r.lo - kd * p[4]);
        // The pieces carry pi/2 to 2^-185, so k times their error stays below 2^-165: plenty
        // unless x lies within 2^-40 of a multiple of pi/2, where cancellation eats the rest.
        if (std::fabs(r.hi) >= 0x1p-40) {
            return {k & 3, r};
        }
    }
    return reduceAngleFar(x, t);
}

}  // namespace zv::elementary::detail
