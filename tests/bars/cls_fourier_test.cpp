/*
 * Checks the Fourier class by its sizes, indices, known transforms and window weights, and checks
 * that its wide stages and whole runs give the very bits of the one-at-a-time way. A test sets the
 * number of samples first, because indices are refused until then, and puts inputs in from index
 * 1. The first output read runs the transform and later reads reuse it until an input changes.
 * Failures come back from failureOf as values, so one test can check several.
 */
#include "bars/cls_fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "core/errors.h"
#include "core/processor.h"

namespace zv {
namespace {

// An empty result means the call went through. Only RuntimeError is caught; any other exception
// leaves the helper and fails the test.
template <class F>
std::optional<RuntimeError> failureOf(F call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

TEST(clsFourier, AcceptsOnlyPowersOfTwoAboveOne) {
    clsFourier fourier;
    // 1 is a power of two and still refused, and -8 is refused for its sign.
    for (int32_t n : {0, 1, 3, 1000, -8}) {
        const auto e = failureOf([&] { fourier.setNumberOfSamples(n); });
        ASSERT_TRUE(e) << n;
        EXPECT_EQ(e->number(), 380);
        EXPECT_EQ(e->description(), "Number of samples must be a positive value of the form 2 ^ n");
    }
    // INT32_MIN is refused with 6 instead of 380, so code that looks for 380 alone would miss it.
    EXPECT_EQ(failureOf([&] { fourier.setNumberOfSamples(INT32_MIN); })->number(), 6);
    for (int32_t n : {2, 1024, 1 << 16}) {
        EXPECT_FALSE(failureOf([&] { fourier.setNumberOfSamples(n); })) << n;
    }
}

TEST(clsFourier, IndicesRunFromOneToTheSize) {
    clsFourier fourier;
    const auto early = failureOf([&] { fourier.setRealIn(1, 0); });
    ASSERT_TRUE(early);
    EXPECT_EQ(early->number(), 381);
    EXPECT_EQ(early->description(), "Index out of range or number of samples unknown");
    EXPECT_EQ(failureOf([&] { fourier.ComplexOut(1); })->number(), 381);

    fourier.setNumberOfSamples(1024);
    for (int32_t index : {0, 1025, -1}) {
        EXPECT_EQ(failureOf([&] { fourier.setRealIn(index, 0); })->number(), 381) << index;
        EXPECT_EQ(failureOf([&] { fourier.setImagIn(index, 0); })->number(), 381) << index;
        EXPECT_EQ(failureOf([&] { fourier.RealOut(index); })->number(), 381) << index;
    }
    EXPECT_FALSE(failureOf([&] { fourier.setRealIn(1024, 0); }));
    EXPECT_FALSE(failureOf([&] { fourier.ImagOut(1024); }));
}

TEST(clsFourier, ImpulseAndConstantInputsWithoutTheWindow) {
    clsFourier fourier;
    fourier.setNumberOfSamples(1024);
    fourier.setRealIn(1, 2);  // halved on the way in
    // An impulse at the first index has phase 0 in each bin, so the halved 2 comes out everywhere
    // as exactly 1 with no imaginary part.
    for (int32_t k = 1; k <= 1024; ++k) {
        ASSERT_EQ(fourier.ComplexOut(k), 1.0) << k;
        ASSERT_EQ(fourier.ImagOut(k), 0.0) << k;
    }

    for (int32_t i = 1; i <= 1024; ++i) {
        fourier.setRealIn(i, 3);
    }
    // Each 3 is halved to 1.5, and 1024 of them add up to 1536. In the other bins they cancel, but
    // only to within rounding, hence the tolerance there.
    EXPECT_EQ(fourier.RealOut(1), 512 * 3.0);
    for (int32_t k = 2; k <= 1024; ++k) {
        ASSERT_NEAR(fourier.RealOut(k), 0.0, 1e-9) << k;
        ASSERT_NEAR(fourier.ImagOut(k), 0.0, 1e-9) << k;
    }
}

TEST(clsFourier, ImaginaryInputsRotateWithThePositiveExponent) {
    clsFourier fourier;
    fourier.setNumberOfSamples(8);
    fourier.setImagIn(2, 1);  // i at n = 1: bin k gets i * e^(+2 pi i k / 8)
    for (int32_t k = 0; k < 8; ++k) {
        const double angle = 2 * 3.141592653589793 * k / 8;
        // Multiplying i by cos + i sin gives -sin + i cos: at k = 2, a quarter turn, that is -1
        // and 0. At k = 0 the input 1 comes back as 1, so imaginary inputs are not halved as real
        // ones are.
        EXPECT_NEAR(fourier.RealOut(k + 1), -std::sin(angle), 1e-12) << k;
        EXPECT_NEAR(fourier.ImagOut(k + 1), std::cos(angle), 1e-12) << k;
    }
}

TEST(clsFourier, BlackmanWindowWeights) {
    clsFourier fourier;
    fourier.setNumberOfSamples(1024);
    fourier.setWithTimeWindow(1);
    // The window is 0 at both ends and highest at the centre, 512.5. Index 512 lies half a step
    // from it and so falls just short of 1. A result near 1 also shows that real inputs are not
    // halved while the window is on.
    const struct {
        int32_t index;
        double weight;
        double tolerance;
    } cases[] = {{1, 0.0, 1e-16}, {512, 0.99999613, 1e-8}, {1024, 0.0, 1e-16}};
    for (const auto& c : cases) {
        // A lone input reads back at bin 1 as its windowed value.
        fourier.setNumberOfSamples(1024);
        // Setting the size again has cleared the previous case; a 1 left at index 512 would
        // otherwise add to the last case, which expects 0. The window setting survives it.
        fourier.setRealIn(c.index, 1);
        EXPECT_NEAR(fourier.RealOut(1), c.weight, c.tolerance) << c.index;
    }
}

// The two- and four-at-a-time stages, where the processor has them, give the bits of the
// one-at-a-time ones, for any values and twiddles, at every size.
TEST(clsFourier, StagesGiveTheSameBitsOneTwoOrFourAtATime) {
    if (!processorHasAvx()) {
        GTEST_SKIP() << "no AVX on this processor";
    }
    std::vector<SimdLevel> wider{SimdLevel::Avx};
    if (processorHasAvx512()) {
        wider.push_back(SimdLevel::Avx512);
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-40000, 40000);
    for (int32_t size = 2; size <= 4096; size *= 2) {
        std::vector<clsFourier::ComplexValue> values(static_cast<size_t>(size));
        std::vector<clsFourier::ComplexValue> twiddles(static_cast<size_t>(size - 1));
        for (auto& v : values) {
            // Sizes from 8 up get an imaginary part of -0.0. The byte comparison below tells it
            // from 0.0, which == would not.
            v = {value(random), size % 8 == 0 ? -0.0 : value(random)};
        }
        for (auto& w : twiddles) {
            w = {value(random) / 40000, value(random) / 40000};
        }
        // The stages work in place, so each level needs a fresh copy of the same inputs.
        const std::vector<clsFourier::ComplexValue> inputs = values;
        clsFourierStages(values.data(), twiddles.data(), size - 1, SimdLevel::Sse2);
        for (SimdLevel level : wider) {
            std::vector<clsFourier::ComplexValue> wide = inputs;
            clsFourierStages(wide.data(), twiddles.data(), size - 1, level);
            ASSERT_EQ(std::memcmp(values.data(), wide.data(), values.size() * sizeof values[0]), 0)
                << size;
        }
    }
}

TEST(clsFourier, TransformsOnceUntilTheNextInput) {
    clsFourier fourier;
    EXPECT_EQ(fourier.Timing(), 0.0f);
    // With 16384 samples the transform runs long enough for the check that Timing is above 0.
    fourier.setNumberOfSamples(1 << 14);
    for (int32_t i = 1; i <= 1 << 14; ++i) {
        fourier.setRealIn(i, i % 7);
    }
    const double first = fourier.ComplexOut(3);
    const float timing = fourier.Timing();
    EXPECT_GT(timing, 0.0f);
    EXPECT_EQ(fourier.ComplexOut(3), first);
    // A second transform would hardly take exactly the same time, so an equal Timing shows that
    // the result was reused.
    EXPECT_EQ(fourier.Timing(), timing);
}

// Both sizes of run: 513 bins end on a single one, 1024 do not.
TEST(clsFourier, RunsGiveTheBitsOfOneByOne) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> sample(INT16_MIN, INT16_MAX);
    std::vector<int16_t> samples(1024);
    for (int16_t& s : samples) {
        s = static_cast<int16_t>(sample(random));
    }
    for (int32_t window : {0, 1}) {
        clsFourier single;
        clsFourier run;
        for (clsFourier* fourier : {&single, &run}) {
            fourier->setNumberOfSamples(1024);
            fourier->setWithTimeWindow(window);
        }
        for (int32_t i = 1; i <= 1024; ++i) {
            single.setRealIn(i, samples[static_cast<size_t>(i - 1)]);
        }
        run.setRealIns(samples);
        // Both counts read the same transform, as no input changes between them.
        for (size_t count : {513, 1024}) {
            std::vector<double> magnitudes(count);
            run.ComplexOuts(magnitudes);
            for (size_t k = 0; k < count; ++k) {
                const double expected = single.ComplexOut(static_cast<int32_t>(k + 1));
                ASSERT_EQ(std::memcmp(&magnitudes[k], &expected, sizeof expected), 0)
                    << window << " " << k;
            }
        }
    }
}

TEST(clsFourier, RunsFailAsOneByOneWould) {
    clsFourier fourier;
    const std::vector<int16_t> samples{4, -2, 6, 8, 10};
    std::vector<double> magnitudes(5, -1.0);
    // An empty run touches no index, so it succeeds even before a size is set.
    EXPECT_FALSE(failureOf([&] { fourier.setRealIns({}); }));
    EXPECT_EQ(failureOf([&] { fourier.setRealIns(samples); })->number(), 381);
    EXPECT_EQ(failureOf([&] { fourier.ComplexOuts(magnitudes); })->number(), 381);

    // The values that fit go in and come out before the index past the last fails.
    fourier.setNumberOfSamples(4);
    EXPECT_EQ(failureOf([&] { fourier.setRealIns(samples); })->number(), 381);
    EXPECT_EQ(failureOf([&] { fourier.ComplexOuts(magnitudes); })->number(), 381);
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(magnitudes[static_cast<size_t>(k - 1)], fourier.ComplexOut(k)) << k;
    }
    // The fifth place keeps its starting -1.0, which no magnitude can be, so nothing was written
    // past the last bin.
    EXPECT_EQ(magnitudes[4], -1.0);

    // A magnitude out of range fails first.
    fourier.setImagIn(2, 1e200);
    // The square of 1e200 is beyond the range of a double. The five places also run past the four
    // bins, but bin 1 fails before that index is reached, so the number is 6 and not 381.
    EXPECT_EQ(failureOf([&] { fourier.ComplexOuts(magnitudes); })->number(), 6);
    EXPECT_EQ(failureOf([&] { fourier.ComplexOut(1); })->number(), 6);
}

}  // namespace
}  // namespace zv
