/*
 * Works out the pi, logarithm, sine and cosine values in multiword fixed point and rounds them to
 * floating point only at the end. One value of pi feeds the bits of 2/pi, its nearest double and
 * both forms of pi/2. The first call of tables() pays for the whole build, and later calls return
 * the same object.
 */
#include "core/elementary_tables.h"

#include "core/elementary_fixed_point.h"

namespace zv::elementary::detail {
namespace {

// Six guard words keep Machin's truncation errors far below the last bit of 2/pi we keep.
constexpr int kPiWords = kTwoOverPiWords + 6;

// Long division of 2 by pi, one bit at a time.
std::array<std::uint32_t, kTwoOverPiWords> divideTwoBy(const Fixed<kPiWords>& pi) {
    std::array<std::uint32_t, kTwoOverPiWords> bits{};
    Fixed<kPiWords> rest = Fixed<kPiWords>::integer(2);
    for (int i = 0; i < 32 * kTwoOverPiWords; ++i) {
        // rest stays below pi between steps, so its double is below 2 pi and one subtraction is
        // enough. The first step doubles 2 to 4, which exceeds pi, so the bit of weight 1/2 is
        // set.
        rest = rest + rest;
        if (rest >= pi) {
            rest = rest - pi;
            bits[static_cast<std::size_t>(i / 32)] |= 1u << (31 - i % 32);
        }
    }
    return bits;
}

double nearestDouble(const std::array<std::uint32_t, kTwoOverPiWords>& fractionWords) {
    Fixed<kTwoOverPiWords + 1> f;
    for (int i = 0; i < kTwoOverPiWords; ++i) {
        f.w[i + 1] = fractionWords[static_cast<std::size_t>(i)];
    }
    return toDouble(f);
}

// v cut into pieces of `width` bits, the first starting at weight 2^top, then the rounded
// remainder.
template <std::size_t Count, int N>
std::array<double, Count> cutIntoPieces(const Fixed<N>& v, int top, int width) {
    std::array<double, Count> pieces{};
    Fixed<N> rest = v;
    for (std::size_t i = 0; i + 1 < Count; ++i) {
        int pieceTop = top - static_cast<int>(i) * width;
        std::uint64_t bits = 0;
        for (int b = 0; b < width; ++b) {
            bits = (bits << 1) | v.bit(pieceTop - b);
        }
        // The lowest bit of a piece weighs 2^(pieceTop - width + 1): with top 0 and width 33 the
        // first piece ends at 2^-32 and the second starts at 2^-33.
        pieces[i] = timesPowerOfTwo(static_cast<double>(bits), pieceTop - width + 1);
        if (bits != 0) {
            rest = rest - toFixed<N>(pieces[i]);
        }
    }
    pieces[Count - 1] = toDouble(rest);
    return pieces;
}

LogEntry logEntry(int i) {
    // reciprocal = n / 4096 with n = round(2^20 / (256 + i)), and log(n / 4096) is
    // 2 atanh((n - 4096) / (n + 4096)).
    auto c = static_cast<std::uint32_t>(256 + i);
    std::uint32_t n = ((1u << 20) + c / 2) / c;
    // n is unsigned, so the distance is taken as a magnitude and the sign is put back at the
    // return: i = -75 gives n = 5793 and a positive logarithm.
    std::uint32_t distance = n >= 4096 ? n - 4096 : 4096 - n;
    DoubleDouble magnitude = toDoubleDouble(artanhOfRatio<8>(distance, n + 4096).times(2));
    return {static_cast<double>(n) / 4096.0, n >= 4096 ? magnitude : -magnitude};
}

Tables build() {
    Tables t{};
    Fixed<kPiWords> pi = zv::elementary::detail::pi<kPiWords>();
    Fixed<kPiWords> halfPi = pi.over(2);
    t.twoOverPiBits = divideTwoBy(pi);
    t.twoOverPi = nearestDouble(t.twoOverPiBits);
    t.piOverTwo = toDoubleDouble(halfPi);
    t.piOverTwoPieces = cutIntoPieces<5>(halfPi, 0, 33);
    // 2 artanh(1/3) = log((4/3) / (2/3)) = ln 2, whose leading bit weighs 2^-1, hence the top.
    t.lnTwoPieces = cutIntoPieces<3>(artanhOfRatio<8>(1, 3).times(2), -1, 42);
    for (int i = kLogTableFirst; i <= kLogTableLast; ++i) {
        t.log[static_cast<std::size_t>(i - kLogTableFirst)] = logEntry(i);
    }
    for (std::uint32_t j = 0; j < kSinCosEntries; ++j) {
        t.sinCos[j] = {toDoubleDouble(sinOfSixtyFourths<8>(j)),
                       toDoubleDouble(cosOfSixtyFourths<8>(j))};
    }
    for (std::uint32_t n = 1; n < kSeriesTerms; ++n) {
        t.sinCosTaylor[n] = sinCosTaylorCoefficient(n);
        t.logOnePlus[n] = logOnePlusCoefficient(n);
    }
    t.sinCosTaylor[0] = {1.0, 0.0};
    return t;
}

}  // namespace

const Tables& tables() {
    static const Tables built = build();
    return built;
}

}  // namespace zv::elementary::detail
