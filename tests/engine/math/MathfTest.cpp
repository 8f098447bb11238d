/*
 * Pins the scalar math helpers at the inputs where they are easiest to break: tiny and huge
 * floats, angles across the 0/360 seam, ranges of zero width and time steps of zero. Most checks
 * are tables or single calls with no state. The damping tests differ, because smoothDamp updates
 * the velocity passed to it and the next call has to receive that same variable.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, ApproximatelyUsesRelativeToleranceWithADenormalFloor) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {-1.0f, 1.0f, false},
        {1e30f, 1e30f * 1.0000005f, true},
        {1e30f, 1.00001e30f, false},
        // Tiny values: the floor is 8 denormals, not a relative tolerance.
        {Mathf::kEpsilon, 0.0f, true},
        {7.0f * Mathf::kEpsilon, 0.0f, true},
        {9.0f * Mathf::kEpsilon, 0.0f, false},
        {1e-30f, 2e-30f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapped arguments must agree, so the tolerance cannot depend on just one of the
        // operands.
        EXPECT_EQ(Mathf::approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifferenceInHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // The result lies in (-180, 180]. From 0 to 190 is 190 - 360 = -170, while an exact half turn
    // is reported as +180 in both directions.
    const Case cases[] = {
        {0.0f, 190.0f, -170.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f},  {180.0f, 0.0f, 180.0f},  {0.0f, 720.0f, 0.0f},
        {0.0f, -540.0f, 180.0f}, {-90.0f, 90.0f, 180.0f}, {45.0f, -45.0f, -90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::deltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, AngleHelpersGoTheShorterWayRound) {
    // The result is not wrapped: 350 + 20 * 0.5 = 360. In the next line the factor 2 is clamped to
    // 1, giving 10 - 20 = -10.
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
    EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Only 20 degrees remain, less than the step of 30, so the target itself comes back as 10 and
    // not as 370.
    EXPECT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, ScalarHelpersHandleTheirEdges) {
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::clamp(-3, 0, 5), 0);
    EXPECT_EQ(Mathf::lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A range of zero width gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::inverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::moveTowards(0.0f, -1.0f, 5.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::repeat(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::pingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::pingPong(5.0f, 2.0f), 1.0f);
    // The wave has a period of twice the length: -0.5 repeats to 3.5 within 4, and 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::pingPong(-0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::kDeg2Rad * 180.0f, Mathf::kPi);
    EXPECT_FLOAT_EQ(Mathf::kRad2Deg * Mathf::kPi, 180.0f);
}

TEST(MathfTest, SmoothDampFirstStepMatchesTheSpringSeries) {
    float velocity = 0.0f;
    const float output = Mathf::smoothDamp(0.0f, 10.0f, velocity, 1.0f,
                                           std::numeric_limits<float>::infinity(), 0.02f);
    // The tolerance is tight enough to fix the decay approximation too: an exact exp(-0.04) would
    // give 10 - 10.4 * 0.960789, about 0.00779.
    EXPECT_NEAR(output, 0.0075235661f, 1e-6f);
    EXPECT_NEAR(velocity, 0.76865203f, 1e-5f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershootAndRespectsMaxSpeed) {
    float current = 0.0f;
    float velocity = 0.0f;
    float previous = current;
    for (int frame = 0; frame < 1000; ++frame) {
        current = Mathf::smoothDamp(current, 10.0f, velocity, 0.3f, 4.0f, 0.02f);
        ASSERT_LE(current, 10.0f);
        ASSERT_GE(current, previous);
        // A speed limit of 4 over 0.02 seconds allows 0.08 per frame; the extra 1e-4 absorbs
        // rounding.
        ASSERT_LE(current - previous, 4.0f * 0.02f + 1e-4f) << "frame " << frame;
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-4f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeKeepsValuesFinite) {
    float velocity = 0.0f;
    // Already at the target with no time passed, a velocity computed as distance over time would
    // be 0/0.
    EXPECT_EQ(Mathf::smoothDamp(5.0f, 5.0f, velocity, 0.3f, 10.0f, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 2.0f;
    EXPECT_EQ(Mathf::smoothDamp(1.0f, 5.0f, velocity, 0.3f, 10.0f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

}  // namespace
}  // namespace engine
