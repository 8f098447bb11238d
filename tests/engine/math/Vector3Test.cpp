/*
 * Pins the arithmetic of the engine's vectors to hand-worked values: tolerant equality,
 * normalising, axis directions, angles, stepping, projection and interpolation. The tests share no
 * state and can run in any order. Vector equality is itself tolerant, so EXPECT_EQ on two vectors
 * accepts a tiny difference; where an exact result matters, the components are compared one by
 * one.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include "tests/engine/math/ExpectNear.h"

namespace engine {
namespace {

// The tolerance applies to the sum of the squared differences, not to each axis. Three offsets of
// 5.7e-6 give 3 * 3.249e-11 = 9.75e-11, just under 1e-10, while 5.8e-6 gives 1.009e-10 and is
// unequal, although each axis alone would pass.
TEST(Vector3Test, EqualityToleranceIsSquaredDistanceBelowOneTenBillionth) {
    struct Case {
        Vector3 offset;
        bool equal;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},          {{9.99e-6f, 0.0f, 0.0f}, true},
        {{0.0f, 0.0f, -9.99e-6f}, true},     {{1.0001e-5f, 0.0f, 0.0f}, false},
        {{5.7e-6f, 5.7e-6f, 5.7e-6f}, true}, {{5.8e-6f, 5.8e-6f, 5.8e-6f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::zero() == c.offset, c.equal) << c.offset.x << "," << c.offset.z;
        EXPECT_EQ(Vector3::zero() != c.offset, !c.equal);
    }
    EXPECT_TRUE(Vector2(0.0f, 9.99e-6f) == Vector2::zero());
    // With two axes the limit per axis is higher: 2 * (7e-6)^2 = 9.8e-11 is equal, 2 * (7.1e-6)^2
    // = 1.008e-10 is not.
    EXPECT_TRUE(Vector2(7e-6f, 7e-6f) == Vector2::zero());
    EXPECT_FALSE(Vector2(1.0001e-5f, 0.0f) == Vector2::zero());
    EXPECT_TRUE(Vector2(7.1e-6f, 7.1e-6f) != Vector2::zero());
}

TEST(Vector3Test, NormalizedIsZeroForTinyVectors) {
    // A length of 9e-6 is too short to give a direction, so the result is zero, not a unit vector;
    // 2e-5 below is long enough.
    EXPECT_EQ(Vector3(9e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    expectNear(Vector3(2e-5f, 0.0f, 0.0f).normalized(), Vector3::right());
    expectNear(Vector3(3.0f, 0.0f, 4.0f).normalized(), Vector3(0.6f, 0.0f, 0.8f));
    EXPECT_EQ(Vector2(0.0f, 9e-6f).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).normalized().y, 0.8f);
}

TEST(Vector3Test, AxesAreLeftHanded) {
    // The order of the operands matters: swapping them flips the sign of the result.
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(-Vector3::forward(), Vector3::back());
    EXPECT_EQ(-Vector3::up(), Vector3::down());
    EXPECT_EQ(-Vector3::right(), Vector3::left());
}

TEST(Vector3Test, AnglesInDegreesWithSignFromTheAxis) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float signedDegrees;
    };
    const Case cases[] = {
        // Clockwise seen from above is positive about up.
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
        {Vector3::forward(), {1.0f, 0.0f, 1.0f}, Vector3::up(), 45.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
        {Vector3::forward(), Vector3::forward() * 5.0f, Vector3::up(), 0.0f},
        {Vector3::zero(), Vector3::right(), Vector3::up(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::signedAngle(c.from, c.to, c.axis), c.signedDegrees, 1e-4f);
        // The unsigned angle takes no axis, so it must equal the size of the signed one. A zero
        // vector has no direction and gives 0 degrees.
        EXPECT_NEAR(Vector3::angle(c.from, c.to), std::fabs(c.signedDegrees), 1e-4f);
    }
}

TEST(Vector3Test, MoveTowardsLandsExactlyWhenWithinReach) {
    const Vector3 target(1.0f, 2.0f, 2.0f);
    // The target is sqrt(1 + 4 + 4) = 3 away, so a step of 1 covers a third of the way.
    expectNear(Vector3::moveTowards(Vector3::zero(), target, 1.0f), target / 3.0f);
    // A reach of 3 equals the distance and 5 exceeds it; neither may overshoot.
    for (float reach : {3.0f, 5.0f}) {
        const Vector3 moved = Vector3::moveTowards(Vector3::zero(), target, reach);
        // Float components compare exactly here, whereas comparing whole vectors would let a near
        // miss pass.
        EXPECT_EQ(moved.x, target.x);
        EXPECT_EQ(moved.y, target.y);
        EXPECT_EQ(moved.z, target.z);
    }
}

TEST(Vector3Test, ProjectionsAndClampingHandleZeroNormals) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The normal has length 2, so the result must not depend on its length: 8 / 4 * 2 = 4 along y.
    expectNear(Vector3::project(v, Vector3::up() * 2.0f), Vector3(0.0f, 4.0f, 0.0f));
    expectNear(Vector3::projectOnPlane(v, Vector3::up() * 2.0f), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::projectOnPlane(v, Vector3::zero()), v);
    expectNear(Vector3::clampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f),
               Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::clampMagnitude(v, 100.0f), v);
    EXPECT_EQ(Vector3::scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(6.0f, 0.0f, -5.0f));
}

TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(2.0f, 4.0f, -2.0f);
    EXPECT_EQ(Vector3::lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -1.0f));
    // A factor outside 0 to 1 stops at the nearer end, while lerpUnclamped carries on past it to
    // twice b.
    EXPECT_EQ(Vector3::lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::lerpUnclamped(a, b, 2.0f), b * 2.0f);
    EXPECT_FLOAT_EQ(Vector3::distance(a, b), std::sqrt(24.0f));
    EXPECT_EQ(Vector2::lerp(Vector2::zero(), Vector2::one(), 3.0f), Vector2::one());
    EXPECT_FLOAT_EQ(Vector2::distance(Vector2::zero(), Vector2(3.0f, 4.0f)), 5.0f);
}

}  // namespace
}  // namespace engine
