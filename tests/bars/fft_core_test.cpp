/*
 * Checks the 1024-point transform that turns a block of samples into real and imaginary parts.
 * Most tests go through an engine's FFTAudio, which places the samples in bit-reversed order in
 * the output array and leaves the imaginary part in the engine's core. Results are held against
 * exact cases, directly computed sums and a stored hash of their bits. One test calls the
 * butterfly stages alone to compare vector widths, and the last two cover arrays that are too
 * short and the bit reversal itself.
 */
#include "bars/fft_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "bars/plain_bars.h"
#include "core/processor.h"

namespace zv {
namespace {

// An engine object as a host sees it: table built at creation, transform through FFTAudio.
struct Transform {
    PlainBars engine;  // its FFTAudio applies no weighting
    // The -7 marks slots the transform has not written; the short-input test relies on it.
    std::vector<float> out = std::vector<float>(1024, -7.0f);

    // The view takes its length from the vector, so a short block reaches FFTAudio as a short
    // array.
    void run(std::vector<int16_t> samples) {
        ArrayView<int16_t> in(samples.data(), 0, static_cast<int32_t>(samples.size()));
        ArrayView<float> realOut(out.data(), 0, 1024);
        engine.FFTAudio(in, realOut);
    }
    // Refers to the engine's own scratch array, so the next run overwrites what it shows.
    const std::array<float, 1024>& imag() const { return engine.core().ImagScratch; }
};

TEST(FftCore, ZerosImpulseAndConstantsGiveExactResults) {
    Transform t;
    t.run(std::vector<int16_t>(1024, 0));
    for (int k = 0; k < 1024; ++k) {
        ASSERT_EQ(t.out[k], 0.0f) << k;
        ASSERT_EQ(t.imag()[k], 0.0f) << k;
    }

    std::vector<int16_t> impulse(1024, 0);
    // Sample 0 has the factor 1 in every bin, so the spectrum is flat: real part 1, imaginary part
    // 0.
    impulse[0] = 1;
    t.run(impulse);
    for (int k = 0; k < 1024; ++k) {
        ASSERT_EQ(t.out[k], 1.0f) << k;
        ASSERT_EQ(t.imag()[k], 0.0f) << k;
    }

    // 16383 * 1024 = 16776192 stays below 2^24, up to which a float holds every whole number, so
    // bin 0 can be compared exactly. In the other bins equal samples cancel.
    for (int16_t c : {int16_t{1}, int16_t{-7}, int16_t{16383}}) {
        t.run(std::vector<int16_t>(1024, c));
        ASSERT_EQ(t.out[0], 1024.0f * c);
        for (int k = 1; k < 1024; ++k) {
            ASSERT_EQ(t.out[k], 0.0f) << "c=" << c << " k=" << k;
        }
    }
}

TEST(FftCore, RandomBlocksMatchTheCosineSums) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<long double> cosines(1024), sines(1024);
    // One period of 1024 angles serves every product k * n: for k = 3 and n = 500, 1500 % 1024 =
    // 476 is the same angle.
    for (int m = 0; m < 1024; ++m) {
        const long double angle = 2 * std::numbers::pi_v<long double> * m / 1024;
        cosines[m] = std::cos(angle);
        sines[m] = std::sin(angle);
    }
    Transform t;
    for (int block = 0; block < 4; ++block) {
        std::vector<int16_t> x(1024);
        // The sum of absolute samples bounds every bin, so the tolerance grows with the loudness
        // of the block: a total of 16 million allows an error of 16.
        long double magnitude = 0;
        for (auto& v : x) {
            v = static_cast<int16_t>(sample(random));
            magnitude += std::fabs(static_cast<long double>(v));
        }
        t.run(x);
        // Ten stages of single-precision butterflies: a few float ulps of the total.
        const long double tolerance = magnitude * 1e-6L;
        for (int k = 0; k < 1024; ++k) {
            long double re = 0, im = 0;
            for (int n = 0; n < 1024; ++n) {
                re += x[n] * cosines[k * n % 1024];
                im += x[n] * sines[k * n % 1024];
            }
            ASSERT_NEAR(t.out[k], re, tolerance) << k;
            ASSERT_NEAR(t.imag()[k], im, tolerance) << "imaginary part carries +sin, k=" << k;
        }
    }
}

// The exact bits of 200 random transforms, real and imaginary parts: both builds must give
// these, and a faster transform must not change them.
TEST(FftCore, BitsStayTheSameOnEveryBuild) {
    Transform t;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    uint64_t hash = 1469598103934665603u;
    // Hashes the bit pattern, not the value, so even 0 turning into -0 changes the result. The
    // multiplication makes the order of the values count too.
    const auto mix = [&hash](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 1099511628211u;
    };
    for (int block = 0; block < 200; ++block) {
        std::vector<int16_t> x(1024);
        for (auto& v : x) {
            v = static_cast<int16_t>(sample(random));
        }
        t.run(x);
        std::for_each(t.out.begin(), t.out.end(), mix);
        std::for_each(t.imag().begin(), t.imag().end(), mix);
    }
    EXPECT_EQ(hash, 0x3163c630419d07ddu);
}

// The four- and eight-wide stages, where the processor has them, give the bits of the
// two-wide ones.
TEST(FftCore, StagesGiveTheSameBitsTwoFourOrEightAtATime) {
    if (!processorHasAvx()) {
        GTEST_SKIP() << "no AVX on this processor";
    }
    // AVX-512 is tried in addition to AVX, never instead of it.
    std::vector<SimdLevel> wider{SimdLevel::Avx};
    if (processorHasAvx512()) {
        wider.push_back(SimdLevel::Avx512);
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<int> sample(-65536, 65536);
    // Besides whole numbers, floats of every significand over a wide range of magnitudes:
    // their sums round at every position, ties included, where the wider forms add in float.
    std::uniform_int_distribution<uint32_t> significand(0, (1u << 23) - 1);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const auto anyFloat = [&] {
        // Builds (1 + s / 2^23) * 2^e: s = 2^22 and e = 1 give 1.5 * 2 = 3.
        const float unit = std::ldexp(
            1.0f + std::ldexp(static_cast<float>(significand(random)), -23), exponent(random));
        return sample(random) < 0 ? -unit : unit;
    };
    for (int block = 0; block < 40; ++block) {
        std::array<float, 1024> re{}, im{};
        for (size_t k = 0; k < re.size(); ++k) {
            // Blocks 0 to 19 hold whole real parts, with imaginary parts of zero in even blocks
            // and thirds of whole numbers in odd ones. Blocks 20 to 39 hold arbitrary floats.
            if (block < 20) {
                re[k] = static_cast<float>(sample(random));
                im[k] = block % 2 == 0 ? 0.0f : static_cast<float>(sample(random)) / 3;
            } else {
                re[k] = anyFloat();
                im[k] = anyFloat();
            }
        }
        // The stages work in place, so each level needs a fresh copy of the input; the two-wide
        // result left in re and im is the reference.
        const std::array<float, 1024> inRe = re, inIm = im;
        fftCoreStages(re.data(), im.data(), SimdLevel::Sse2);
        for (SimdLevel level : wider) {
            std::array<float, 1024> wideRe = inRe, wideIm = inIm;
            fftCoreStages(wideRe.data(), wideIm.data(), level);
            // memcmp also tells 0 from -0, which a comparison of floats would let pass.
            ASSERT_EQ(std::memcmp(re.data(), wideRe.data(), sizeof re), 0) << block;
            ASSERT_EQ(std::memcmp(im.data(), wideIm.data(), sizeof im), 0) << block;
        }
    }
}

TEST(FftCore, ShortInputFailsAfterPlacingWhatItHas) {
    Transform t;
    std::vector<int16_t> half(512);
    for (int i = 0; i < 512; ++i) {
        half[i] = static_cast<int16_t>(i + 1);
    }
    try {
        t.run(half);
        FAIL() << "expected a failure";
    } catch (const RuntimeError& e) {
        // Samples 0 to 511 exist, so the failure comes on reading sample 512.
        EXPECT_EQ(e.number(), 9);
    }
    const auto& table = t.engine.core().BitReverseTable;
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(t.out[table[i]], i + 1.0f) << i;
    }
    // The slot for sample 512 still holds the marker, so placing stopped exactly there and no
    // butterfly stage ran over the output.
    EXPECT_EQ(t.out[table[512]], -7.0f);

    std::vector<int16_t> full(1024, 1);
    ArrayView<int16_t> in(full.data(), 0, 1024);
    // Here the input is complete and the output too short: the bit-reversed positions run up to
    // 1023, past its last index 999.
    std::vector<float> shortOut(1000);
    ArrayView<float> out(shortOut.data(), 0, 1000);
    EXPECT_THROW(t.engine.FFTAudio(in, out), RuntimeError);
}

TEST(FftCore, ReverseBitsTable) {
    const struct {
        int32_t index;
        uint8_t bits;
        int32_t expected;
    } cases[] = {
        {1, 10, 512},  {3, 10, 768},  {1023, 10, 1023}, {6, 3, 3},
        {1024, 10, 0}, {-1, 10, 512}, {0, 40, 0},       {1, 31, 1 << 30},
    };
    PlainBars engine;
    for (const auto& c : cases) {
        // A local copy is passed, and the check after the call shows that ReverseBits leaves its
        // count argument as it was.
        uint8_t bits = c.bits;
        EXPECT_EQ(engine.ReverseBits(c.index, bits), c.expected) << c.index << "," << int{c.bits};
        EXPECT_EQ(bits, c.bits);
    }
    for (int32_t x : {0, 5, -3}) {
        uint8_t zero = 0;
        EXPECT_THROW(engine.ReverseBits(x, zero), RuntimeError);
    }
    // 31 bits still work for index 1, giving 2^30 above; with 32 the result would be 2^31, beyond
    // a signed 32-bit integer.
    uint8_t many = 32;
    try {
        engine.ReverseBits(1, many);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    for (int i = 0; i < 1024; ++i) {
        uint8_t bits = 10;
        ASSERT_EQ(engine.core().BitReverseTable[i], engine.ReverseBits(i, bits));
    }
}

}  // namespace
}  // namespace zv
