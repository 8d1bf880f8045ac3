/*
 * Checks the weights that each engine's Equalize multiplies into a spectrum, and what happens to
 * elements whose weight or product fails. Known values at and around each curve's pole come first,
 * then arrays with awkward sizes or bounds. The last tests compare the path that weighs a whole
 * spectrum of 1024 together with the loop that takes one element at a time, bit for bit and error
 * for error.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "bars/spectrum_shaping.h"
#include "support/error_of.h"
#include "support/simd_levels.h"

namespace zv {
namespace {

std::vector<float> ones(int32_t count) {
    return std::vector<float>(count, 1.0f);
}

// Weighs its own copy of the data in place with a new engine, so the caller's vector stays as it
// was and no state passes between calls.
template <class Engine>
std::vector<float> weighted(std::vector<float> data) {
    Engine engine;
    ArrayView<float> view(data.data(), 0, static_cast<int32_t>(data.size()));
    engine.Equalize(view);
    return data;
}

std::vector<float> plainBarsWeighted(std::vector<float> data, float max) {
    PlainBars engine;
    ArrayView<float> view(data.data(), 0, static_cast<int32_t>(data.size()));
    engine.Equalize(view, max);
    return data;
}

struct Expected {
    int index;
    double value;
    double tolerance;
};

void expectValues(const std::vector<float>& data, std::initializer_list<Expected> expected) {
    for (const auto& e : expected) {
        EXPECT_NEAR(data[e.index], e.value, e.tolerance) << "element " << e.index;
    }
}

TEST(Equalize, SixWeightingsOfAUnitSpectrum) {
    // The weight is 2 / (1023 / 2.2 - i), with its pole at 465. Element 464 gives 2 / 1 = 2. At
    // 465 the double quotient falls one rounding step below 465, so the weight is huge and
    // negative instead of a division by zero.
    const auto fire = weighted<Fire>(ones(1024));
    expectValues(fire, {{0, 0.0043011, 5e-8},
                        {256, 0.0095694, 5e-8},
                        {464, 2.0, 1e-5},
                        {465, -3.518e13, 1e10},
                        {1023, -0.0035842, 5e-8}});
    EXPECT_GT(fire[464], 0);
    EXPECT_LT(fire[465], 0);

    // The pole is at 1023 / 2.5 = 409.2, between two elements: 10 / 0.2 = 50 before it and 10 /
    // -0.8 = -12.5 after it.
    const auto peaks = weighted<Peaks>(ones(1024));
    expectValues(peaks, {{0, 0.0244379, 5e-8}, {409, 50.0, 1e-4}, {410, -12.5, 1e-5}});

    // Here the pole is at 1023 / 2.1, about 487.143, so element 487 gets 10 / 0.142857 = 70.
    const auto waves = weighted<FrequencyWaves>(ones(1024));
    expectValues(waves, {{0, 0.0205279, 5e-8}, {487, 70.0, 1e-4}, {488, -11.6667, 1e-4}});

    const auto bars2 = weighted<Bars2>(ones(1024));
    for (int i : {0, 100, 487, 488, 1023}) {
        EXPECT_FLOAT_EQ(bars2[i], 5 * waves[i]) << i;
    }
    EXPECT_NEAR(bars2[487], 350.0, 1e-3);

    // With a max of 100 the weight is 100 / (1023 / 2.1 - i) * 0.25, so element 487 gets 700 *
    // 0.25 = 175.
    expectValues(plainBarsWeighted(ones(1024), 100),
                 {{0, 0.0513196, 5e-8}, {487, 175.0, 1e-3}, {488, -29.1667, 1e-4}});

    // The values follow -0.005 * ln(i): element 2 gives -0.005 * 0.6931 = -0.0034657, and element
    // 1 gives 0 because ln(1) is 0.
    const auto scope = weighted<Scope>(ones(1024));
    EXPECT_EQ(scope[0], 0.0f);
    EXPECT_EQ(scope[1], 0.0f);
    expectValues(scope, {{2, -0.0034657, 5e-8}, {1023, -0.0346525, 5e-8}});
}

TEST(Equalize, OneElementArrayHitsThePoleExactly) {
    std::vector<float> single{3.0f};
    EXPECT_EQ(weighted<Fire>(single), single);  // skipped, keeps its value

    PlainBars engine;
    ArrayView<float> view(single.data(), 0, 1);
    float max = 100;
    try {
        engine.Equalize(view, max);
        FAIL();
    } catch (const RuntimeError& e) {
        // With an upper bound of 0 the divisor is 0 / 2.1 - 0 = 0, and error 11 is division by
        // zero.
        EXPECT_EQ(e.number(), 11);
    }
}

TEST(Equalize, PlainBarsStopsAtTheFirstFailureOthersSkip) {
    // A lower bound above 0: the first elements do not exist.
    std::vector<float> data(4, 1.0f);
    // Weighing counts from 0 whatever the lower bound is. The vector's data[0] is the view's
    // element 2.
    ArrayView<float> view(data.data(), 2, 4);
    Fire fire;
    fire.Equalize(view);  // elements 0 and 1 are skipped, 2 to 5 weighted
    EXPECT_NE(data[0], 1.0f);

    std::vector<float> other(4, 1.0f);
    ArrayView<float> otherView(other.data(), 2, 4);
    PlainBars plain;
    float max = 100;
    EXPECT_THROW(plain.Equalize(otherView, max), RuntimeError);
    // The error comes at element 0, before anything was stored, so the array is untouched.
    EXPECT_EQ(other, ones(4));

    // The weight is formed before the element is read: an infinite Max overflows before
    // the missing element 0 is looked up.
    float infinite = std::numeric_limits<float>::infinity();
    EXPECT_EQ(errorOf([&] { plain.Equalize(otherView, infinite); }), 6);

    // The last index is 32768, one more than a 16-bit integer can hold.
    std::vector<float> huge(32769, 1.0f);
    ArrayView<float> hugeView(huge.data(), 0, 32769);
    EXPECT_THROW(plain.Equalize(hugeView, max), RuntimeError);
}

// `count` elements cycling through values whose products fail or round at the edges.
std::vector<float> specialValues(size_t count) {
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {inf,
                             -inf,
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             -0.0f,
                             0.0f,
                             -3.0f,
                             1e30f};
    std::vector<float> data(count);
    for (size_t i = 0; i < data.size(); ++i) {
        // The list has 11 values and the factor repeats every 3 elements, so within 33 elements
        // each value appears both plain and times 1.5. The largest float times 1.5 becomes
        // infinite.
        data[i] = special[i % std::size(special)] * (i % 3 == 0 ? 1.0f : 1.5f);
    }
    return data;
}

// Comparing bits tells -0 from 0 and lets a NaN match itself, which == on floats would not do.
void expectSameBits(const std::vector<float>& actual, const std::vector<float>& expected,
                    const std::vector<float>& input) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(expected[i]))
            << "element " << i << " of " << input[i];
    }
}

TEST(Equalize, ScopeWeighsAWholeSpectrumAsElementByElement) {
    // A view of 1025 elements is weighed one element at a time; the 1024 of a whole spectrum
    // are weighed together. Both must give the same bits, skipping the elements whose
    // product cannot be stored.
    const std::vector<float> data = specialValues(1025);
    const std::vector<float> oneByOne = weighted<Scope>(data);
    std::vector<float> whole = weighted<Scope>(std::vector<float>(data.begin(), data.end() - 1));
    whole.push_back(oneByOne.back());
    expectSameBits(whole, oneByOne, data);
    // Element 1 holds minus infinity and its weight is 0; the product is NaN, so the element keeps
    // its value.
    EXPECT_TRUE(std::isinf(whole[1]));  // skipped
}

TEST(Equalize, HyperbolicWeightsOfAWholeSpectrumAreThoseOfTheElementLoop) {
    // The engines' weights, and one whose pole falls on element 341 exactly (1023 / 3): its
    // weight fails. Near the other poles the products of large values overflow, and the
    // special values fail from element 0 on. Skipped, the failures keep their elements;
    // raised, the first ends the loop with its error.
    const HyperbolicWeight weights[] = {{2, 2.2},  {10, 2.5},        {10, 2.1},
                                        {50, 2.1}, {100, 2.1, 0.25}, {1, 3}};
    // The ramp's products fit until a weight is huge, so a raised error comes late. For the first
    // weight it comes at element 465: about 1.4e27 * 3.5e13 = 4.9e40, beyond the float range.
    std::vector<float> ramp(1024);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) * 3.0e24f;
    }
    for (const std::vector<float>& input : {specialValues(1024), ramp}) {
        for (const HyperbolicWeight& weight : weights) {
            for (OnElementFailure onFailure : {OnElementFailure::Skip, OnElementFailure::Raise}) {
                SCOPED_TRACE(testing::Message()
                             << weight.numerator << " / (U / " << weight.poleDivisor << " - i) * "
                             << weight.scale
                             << (onFailure == OnElementFailure::Skip ? ", skipped" : ", raised")
                             << ", from " << input[0] << ", " << input[1]);
                std::vector<float> oneByOne = input;
                const auto oneByOneError = errorOf([&] {
                    // The explicit template argument selects the element loop; the call below,
                    // with a level, takes the path under test.
                    equalize<const HyperbolicWeight&>(ArrayView<float>(oneByOne), weight,
                                                      onFailure);
                });
                for (SimdLevel level : levelsHere()) {
                    // Each level needs a fresh copy because equalize overwrites its input.
                    std::vector<float> together = input;
                    const auto togetherError = errorOf(
                        [&] { equalize(ArrayView<float>(together), weight, onFailure, level); });
                    EXPECT_EQ(togetherError, oneByOneError);
                    // After a raised error the contents must still agree: both paths leave the
                    // same elements weighted and the same ones untouched.
                    expectSameBits(together, oneByOne, input);
                }
            }
        }
    }
    // Element 341 sits on the pole, where the weight is 1 / 0, and keeps its 2. Its neighbours get
    // the weights 1 and -1.
    std::vector<float> poleOnElement(1024, 2.0f);
    equalize(ArrayView<float>(poleOnElement), HyperbolicWeight{1, 3}, OnElementFailure::Skip);
    EXPECT_EQ(poleOnElement[341], 2.0f);
    EXPECT_EQ(poleOnElement[340], 2.0f);  // 1 / 1 * 2
    EXPECT_EQ(poleOnElement[342], -2.0f);
}

}  // namespace
}  // namespace zv
