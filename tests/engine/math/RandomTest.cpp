/*
 * Holds the random generator to a fixed sequence per seed and to the exact bounds of its integer
 * and float ranges. The generator is shared static state, so tests whose results depend on the
 * drawn values seed it first and do not rely on the order they run in. The mapping from bits to
 * floats is tested apart from it, with chosen inputs that random draws would hardly reach.
 */
#include <cfloat>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Reseeds the shared generator, so it also discards whatever sequence a caller had in progress.
std::vector<std::uint32_t> drawBits(std::uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < count; ++i) {
        bits.push_back(Random::nextBits());
    }
    return bits;
}

TEST(RandomTest, SequenceIsFixedOnEveryMachine) {
    // Reference values of xoshiro128** seeded through splitmix64.
    EXPECT_EQ(drawBits(1, 4),
              (std::vector<std::uint32_t>{0x650941baU, 0x54d30301U, 0x25d2f321U, 0x3fabdca9U}));
    EXPECT_EQ(drawBits(42, 4),
              (std::vector<std::uint32_t>{0x69e85a2aU, 0xf843fad0U, 0x0105185fU, 0x8a1f1ea6U}));
    // Seeded again because the four draws above have moved the sequence on.
    Random::seed(42);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) {
        picks.push_back(Random::range(0, 10));
    }
    // The first pick fits scaling the bits by the range: 0x69e85a2a / 2^32 is about 0.41, and
    // times 10 that truncates to 4.
    EXPECT_EQ(picks, (std::vector<int>{4, 9, 0, 5, 6, 5, 6, 5}));
}

TEST(RandomTest, SameSeedGivesSameMixedSequence) {
    auto run = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<float> values;
        // Mixing the kinds of draw also shows that each uses up the generator in a repeatable way.
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::range(-5, 100)));
            values.push_back(Random::range(-1.0f, 1.0f));
            values.push_back(Random::value());
        }
        return values;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    EXPECT_NE(drawBits(0, 8), drawBits(1, 8));
}

TEST(RandomTest, IntegerRangeIncludesLowerAndExcludesUpper) {
    struct Case {
        int lo;
        int hi;
    };
    const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random::seed(3);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int pick = Random::range(c.lo, c.hi);
            ASSERT_GE(pick, c.lo);
            ASSERT_LT(pick, c.hi);
            ++seen[pick];
        }
        // Every value in the range must turn up. The width is computed in long long so that a very
        // wide case could not overflow int.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.hi) - c.lo))
            << c.lo << ".." << c.hi;
    }
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, too large for int. Only the upper bound needs a check, as no
        // int is below INT_MIN.
        const int pick = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(pick, INT_MAX);
    }
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesLower) {
    // No seeding is needed, because the lower bound is returned whatever the generator's state.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 3), 5);
    EXPECT_EQ(Random::range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntegerPicksAreEquallyLikely) {
    Random::seed(11);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        ++counts[Random::range(0, 3)];
    }
    // 10000 each; the standard deviation is about 82.
    for (int count : counts) {
        // The margin is nearly five standard deviations, and the fixed seed makes the outcome the
        // same on each run.
        EXPECT_NEAR(count, 10000, 400);
    }
}

TEST(RandomTest, FloatMappingReachesBothBoundsExactly) {
    EXPECT_EQ(Random::unitFromBits(0u), 0.0f);
    // The low 8 bits have no effect: 0xFF still maps to 0, and 0xFFFFFF00 already reaches 1.
    EXPECT_EQ(Random::unitFromBits(0xFFu), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_LT(Random::unitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_NEAR(Random::unitFromBits(0x80000000u), 0.5f, 1e-6f);

    struct Case {
        float lo;
        float hi;
    };
    // For the widest case hi - lo overflows to infinity, so a plain lo + (hi - lo) * t would not
    // stay finite. Reversed bounds still start at lo, which is why the middle is checked with min
    // and max.
    const Case cases[] = {
        {0.1f, 0.3f}, {-5.0f, 7.25f}, {-FLT_MAX, FLT_MAX}, {3.0f, 3.0f}, {2.0f, -2.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Random::floatInRange(c.lo, c.hi, 0.0f), c.lo);
        EXPECT_EQ(Random::floatInRange(c.lo, c.hi, 1.0f), c.hi);
        const float middle = Random::floatInRange(c.lo, c.hi, 0.5f);
        EXPECT_GE(middle, std::min(c.lo, c.hi));
        EXPECT_LE(middle, std::max(c.lo, c.hi));
    }
}

TEST(RandomTest, FloatDrawsStayWithinTheirBounds) {
    Random::seed(5);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        // Unlike integer ranges, float ranges include their upper bound.
        ASSERT_LE(unit, 1.0f);
        sum += unit;
        const float ranged = Random::range(0.1f, 0.3f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.3f);
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
