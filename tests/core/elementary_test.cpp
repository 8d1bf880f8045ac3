#include "core/elementary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace zv {
namespace {

using Function = double (*)(double);

std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// Equal bits, or both NaN.
bool sameResult(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : bitsOf(a) == bitsOf(b);
}

struct Case {
    const char* name;
    Function f;
    double x;
    double expected;
};

void expectResults(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        double got = c.f(c.x);
        EXPECT_TRUE(sameResult(got, c.expected))
            << c.name << "(" << hex(c.x) << ") = " << hex(got) << ", expected " << hex(c.expected);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

TEST(Elementary, SpecialValues) {
    using elementary::cos;
    using elementary::log;
    using elementary::sin;
    expectResults({
        {"sin", sin, 0.0, 0.0},       {"sin", sin, -0.0, -0.0},   {"sin", sin, kTiny, kTiny},
        {"sin", sin, -1e-10, -1e-10}, {"sin", sin, kInf, kNaN},   {"sin", sin, -kInf, kNaN},
        {"sin", sin, kNaN, kNaN},     {"cos", cos, 0.0, 1.0},     {"cos", cos, -0.0, 1.0},
        {"cos", cos, -kTiny, 1.0},    {"cos", cos, 1e-9, 1.0},    {"cos", cos, kInf, kNaN},
        {"cos", cos, kNaN, kNaN},     {"log", log, 1.0, 0.0},     {"log", log, 0.0, -kInf},
        {"log", log, -0.0, -kInf},    {"log", log, -kTiny, kNaN}, {"log", log, -1.0, kNaN},
        {"log", log, -kInf, kNaN},    {"log", log, kInf, kInf},   {"log", log, kNaN, kNaN},
    });
}

// Correctly rounded results (checked against 3000-bit arithmetic) that both builds must
// reproduce bit for bit: one or more arguments down each path of the reductions.
TEST(Elementary, ReproducesReferenceBits) {
    using elementary::cos;
    using elementary::log;
    using elementary::sin;
    expectResults({
        {"sin", sin, 0x1.a36e2eb1c432dp-14, 0x1.a36e2ea609cc8p-14},
        {"sin", sin, 0x1.921fb3fa6defcp-8, 0x1.921f0e9c9cbc3p-8},
        {"sin", sin, 0x1p-1, 0x1.eaee8744b05fp-2},
        {"sin", sin, 0x1p+0, 0x1.aed548f090ceep-1},
        {"sin", sin, 0x1p+1, 0x1.d18f6ead1b446p-1},
        {"sin", sin, 0x1.8p+1, 0x1.210386db6d55bp-3},
        {"sin", sin, 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
        {"sin", sin, 0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52},
        {"sin", sin, 0x1.cp+2, 0x1.50608c26d0a08p-1},
        {"sin", sin, -0x1.8p+0, -0x1.feb7a9b2c6d8bp-1},
        {"sin", sin, 0x1.e848p+19, -0x1.6664b2568d867p-2},
        {"sin", sin, 0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1},
        {"sin", sin, 0x1.6ac5b262ca1ffp+849, 0x1p+0},
        {"sin", sin, 0x1.7e43c8800759cp+996, -0x1.a2c16b010e385p-1},
        {"sin", sin, 0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8},
        {"cos", cos, 0x1p-2, 0x1.f01549f7deea1p-1},
        {"cos", cos, 0x1p+0, 0x1.14a280fb5068cp-1},
        {"cos", cos, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
        {"cos", cos, 0x1.4p+3, -0x1.ad9ac890c6b1fp-1},
        {"cos", cos, 0x1.92147ae147ae1p+4, 0x1.ffff81ee32976p-1},
        {"cos", cos, -0x1.8p+1, -0x1.fae04be85e5d2p-1},
        {"cos", cos, 0x1.2a05f2p+33, 0x1.bf098901c931ap-1},
        // The double closest to a multiple of pi/2.
        {"cos", cos, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61},
        {"log", log, 0x1p+1, 0x1.62e42fefa39efp-1},
        {"log", log, 0x1.8p+1, 0x1.193ea7aad030bp+0},
        {"log", log, 0x1.4p+3, 0x1.26bb1bbb55516p+1},
        {"log", log, 0x1.004p+10, 0x1.bbad39ebe1cc1p+2},
        {"log", log, 0x1p+15, 0x1.4cb5ecf0a965p+3},
        {"log", log, 0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1},
        {"log", log, 0x1.5555555555555p-2, -0x1.193ea7aad030bp+0},
        {"log", log, 0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
        {"log", log, 0x1.fffffffffffffp-1, -0x1p-53},
        {"log", log, 0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},
        {"log", log, 0x1.56e1fc2f8f359p-997, -0x1.5963447f87fb5p+9},
        {"log", log, 0x1.7e43c8800759cp+996, 0x1.5963447f87fb5p+9},
        {"log", log, 0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
        {"log", log, 0x1.6a09e667f3bcdp-1, -0x1.62e42fefa39eep-2},
    });
}

// Arguments whose exact results lie within 5e-6 of an ulp of a midpoint between two doubles
// (found by search, checked against 3000-bit arithmetic), two for each range the quick
// evaluations treat apart: the hardest found, down to 2e-10 of an ulp, and the one whose quick
// value lies farthest on the wrong side of the midpoint, which a quick path trusting a bound
// below its actual error would get wrong. The quick paths must hand them all to the accurate
// ones.
TEST(Elementary, ArgumentsHardToRound) {
    using elementary::cos;
    using elementary::log;
    using elementary::sin;
    expectResults({
        {"sin", sin, 0x1.d2610b717eb3ap-17, 0x1.d2610b713e34fp-17},
        {"sin", sin, 0x1.b1b15b8afea21p-8, 0x1.b1b08c17a9c97p-8},
        {"sin", sin, 0x1.2d5d87f7190dp-3, 0x1.2c476834051d6p-3},
        {"sin", sin, 0x1.8d69199c26413p-6, 0x1.8d5f1fc458853p-6},
        {"sin", sin, 0x1.9fea24e167569p-1, 0x1.73a8600864ff6p-1},
        {"sin", sin, 0x1.1d1ed6d4800d5p+2, -0x1.ef2275892971ap-1},
        {"sin", sin, 0x1.fbacc102d3217p+13, -0x1.a0446675ccb7cp-2},
        {"sin", sin, 0x1.cfbda86f22a59p+10, 0x1.fa794b91adb34p-1},
        {"sin", sin, 0x1.314141a9c434fp+299, -0x1.6d4d3b070d021p-1},
        {"sin", sin, 0x1.d37f210f06da2p+72, 0x1.ad0311f0f826p-2},
        {"cos", cos, 0x1.a3e1778f4675cp-12, 0x1.fffffd4f542cbp-1},
        {"cos", cos, 0x1.b6dc784d17afcp-8, 0x1.fffd0fa98eb93p-1},
        {"cos", cos, 0x1.26455d949b50bp-6, 0x1.ffeadbeee342bp-1},
        {"cos", cos, 0x1.8d19de0dea05ap-3, 0x1.f667d0bb12453p-1},
        {"cos", cos, 0x1.76e1536bdae4fp+4, -0x1.0d6ac2d43a73p-3},
        {"cos", cos, 0x1.a7e87de07550ep+0, -0x1.5c20e40fbf3eap-4},
        {"cos", cos, 0x1.15b4ad53a6868p+14, -0x1.866c837dbe651p-2},
        {"cos", cos, 0x1.47687cd74faf6p+16, 0x1.6ee9462995e0fp-2},
        {"cos", cos, 0x1.adf9dba1e4fcap+737, 0x1.866eca950beep-2},
        {"cos", cos, 0x1.06993455aebe2p+313, 0x1.ffdc0095ae66bp-1},
        {"log", log, 0x1.003c37007c35ap+0, 0x1.e17f65723042fp-11},
        {"log", log, 0x1.ff04ebe545675p-1, -0x1.f6a37dfbc4a9ap-10},
        {"log", log, 0x1.95bd2dbd88bap-1, -0x1.dc65088177ad1p-3},
        {"log", log, 0x1.2ab08cc604094p+612, 0x1.a85c3cc2983fcp+8},
        {"log", log, 0x0.0014152481472p-1022, -0x1.663e5366fe319p+9},
    });
}

// splitmix64, so that every build sweeps the same arguments (the standard distributions
// differ between libraries). Arguments are built from bits, never through a math library.
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }
    // Binary exponent uniform in [lo, hi], mantissa uniform: evenly spread over magnitudes.
    double magnitude(int lo, int hi) { return std::ldexp(1.0 + unit(), integer(lo, hi)); }
    double sign() { return (next() & 1) != 0 ? -1.0 : 1.0; }

  private:
    std::uint64_t state_;
};

// FFT twiddle angles and the like: |x| from 1e-4 to 7, either sign.
std::vector<double> smallAngles() {
    Sequence s(1);
    std::vector<double> v;
    while (v.size() < 100000) {
        double x = s.magnitude(-14, 2);
        if (x >= 1e-4 && x <= 7.0) {
            v.push_back(s.sign() * x);
        }
    }
    return v;
}

// A few turns either way.
std::vector<double> turns() {
    Sequence s(2);
    std::vector<double> v;
    for (int i = 0; i < 100000; ++i) {
        v.push_back(s.between(-30.0, 30.0));
    }
    return v;
}

// Beyond the short reduction, up to the largest doubles.
std::vector<double> hugeAngles() {
    Sequence s(3);
    std::vector<double> v;
    for (int i = 0; i < 20000; ++i) {
        v.push_back(s.sign() * s.magnitude(19, 1023));
    }
    return v;
}

// Doubles next to k pi/2, where the reduction cancels 50 bits or more.
std::vector<double> nearHalfPiMultiples() {
    std::vector<double> v;
    for (int k = 1; k <= 3000; ++k) {
        double x = k * 0x1.921fb54442d18p+0 + k * 0x1.1a62633145c07p-54;
        v.insert(v.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, kInf), -x});
    }
    return v;
}

// Positive values from 1e-300 to 1e300, integers to 32768, their ratios, values next to 1
// and subnormals.
std::vector<double> logArguments() {
    Sequence s(4);
    std::vector<double> v;
    while (v.size() < 100000) {
        double x = s.magnitude(-997, 996);
        if (x >= 1e-300 && x <= 1e300) {
            v.push_back(x);
        }
    }
    for (int n = 1; n <= 32768; ++n) {
        v.push_back(n);
    }
    for (int i = 0; i < 20000; ++i) {
        v.push_back(static_cast<double>(s.integer(1, 32768)) / s.integer(1, 32768));
        v.push_back(1.0 + s.sign() * s.magnitude(-53, -1) * 0.5);
    }
    for (int i = 0; i < 5000; ++i) {
        v.push_back(std::bit_cast<double>(s.next() >> 12));
    }
    return v;
}

// One hash over every result of every sweep: equal hashes on both builds mean both compute
// the same bits, and the Linux build checks those bits against extended precision below.
TEST(Elementary, SweepsGiveTheSameBitsOnEveryBuild) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    auto mix = [&hash](Function f, const std::vector<double>& args) {
        for (double x : args) {
            hash = (hash ^ bitsOf(f(x))) * 0x100000001b3u;
        }
    };
    for (Function f : {&elementary::sin, &elementary::cos}) {
        mix(f, smallAngles());
        mix(f, turns());
        mix(f, hugeAngles());
        mix(f, nearHalfPiMultiples());
    }
    mix(&elementary::log, logArguments());
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    EXPECT_STREQ(text, "13693282307a944e");
}

#if !defined(_WIN32)
// x87 long double: sinl, cosl and logl are good to about 1.5 of their own ulps (2^-63).

using Reference = long double (*)(long double);

// The double nearest the exact value, or NaN when the reference lies within 4 of its ulps
// of a midpoint between two doubles and so cannot tell which way the exact value rounds.
double nearestDouble(long double reference) {
    auto d = static_cast<double>(reference);
    if (reference == d) {
        return d;
    }
    double neighbour = std::nextafter(d, reference > d ? kInf : -kInf);
    long double midpoint = (static_cast<long double>(d) + neighbour) / 2;
    if (std::fabs(reference - midpoint) <= 4 * std::fabs(reference) * 0x1p-63L) {
        return kNaN;
    }
    return d;
}

void expectCorrectlyRounded(const char* name, Function f, Reference reference,
                            const std::vector<double>& args) {
    int wrong = 0;
    std::size_t undecided = 0;
    for (double x : args) {
        double expected = nearestDouble(reference(x));
        if (std::isnan(expected)) {
            ++undecided;
            continue;
        }
        double got = f(x);
        if (bitsOf(got) != bitsOf(expected) && ++wrong <= 10) {
            ADD_FAILURE() << name << "(" << hex(x) << ") = " << hex(got) << ", expected "
                          << hex(expected);
        }
    }
    EXPECT_EQ(wrong, 0) << name;
    // Skipping more than a few percent would mean the comparison itself is broken.
    EXPECT_LT(undecided, args.size() / 50) << name;
}

long double sinLong(long double x) {
    return std::sin(x);
}
long double cosLong(long double x) {
    return std::cos(x);
}
long double logLong(long double x) {
    return std::log(x);
}

TEST(ElementaryAgainstLongDouble, SinOfSmallAndHugeAngles) {
    expectCorrectlyRounded("sin", &elementary::sin, &sinLong, smallAngles());
    expectCorrectlyRounded("sin", &elementary::sin, &sinLong, turns());
    expectCorrectlyRounded("sin", &elementary::sin, &sinLong, hugeAngles());
}

TEST(ElementaryAgainstLongDouble, CosOfSmallAndHugeAngles) {
    expectCorrectlyRounded("cos", &elementary::cos, &cosLong, smallAngles());
    expectCorrectlyRounded("cos", &elementary::cos, &cosLong, turns());
    expectCorrectlyRounded("cos", &elementary::cos, &cosLong, hugeAngles());
}

TEST(ElementaryAgainstLongDouble, SinCosNearMultiplesOfHalfPi) {
    expectCorrectlyRounded("sin", &elementary::sin, &sinLong, nearHalfPiMultiples());
    expectCorrectlyRounded("cos", &elementary::cos, &cosLong, nearHalfPiMultiples());
}

TEST(ElementaryAgainstLongDouble, LogOverTheWholeRange) {
    expectCorrectlyRounded("log", &elementary::log, &logLong, logArguments());
}
#endif

}  // namespace
}  // namespace zv
