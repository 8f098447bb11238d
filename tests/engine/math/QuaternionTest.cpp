/*
 * Fixes the rotation conventions: the order in which Euler angles combine, the direction of
 * positive turns, and the order of products. It then covers reading angles back, measuring and
 * limiting the angle between rotations, interpolating, and building rotations from directions. A
 * quaternion and its negation describe the same rotation, so many checks rotate vectors and
 * compare the results instead of comparing components. Components are compared directly where the
 * stored sign or an exact landing matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include "tests/engine/math/ExpectNear.h"

namespace engine {
namespace {

// Stricter than operator==, which accepts a quaternion and its negation as equal; here opposite
// signs fail.
void expectSameComponents(const Quaternion& actual, const Quaternion& expected,
                          float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Gives the same rotation stored with the opposite sign, used to check that callers do not take
// the long way round because of it.
Quaternion negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionTest, EulerComposesRollThenPitchThenYaw) {
    const Quaternion q = Quaternion::euler(30.0f, 45.0f, 60.0f);
    // Built from the half angles 15, 22.5 and 30 degrees. For example, w = cos 15 * cos 22.5 * cos
    // 30 + sin 15 * sin 22.5 * sin 30 = 0.77284 + 0.04952 = 0.82236.
    expectSameComponents(q, Quaternion(0.39190384f, 0.20056212f, 0.36042341f, 0.82236317f));

    const Quaternion pitch = Quaternion::angleAxis(30.0f, Vector3::right());
    const Quaternion yaw = Quaternion::angleAxis(45.0f, Vector3::up());
    const Quaternion roll = Quaternion::angleAxis(60.0f, Vector3::forward());
    const Vector3 v(0.3f, -1.2f, 2.0f);
    // The innermost rotation acts first, so the roll is applied to the vector before the pitch and
    // the yaw.
    expectNear(q * v, yaw * (pitch * (roll * v)));
    // A tolerance of zero demands that both overloads give identical components.
    expectSameComponents(Quaternion::euler(Vector3(30.0f, 45.0f, 60.0f)), q, 0.0f);
}

TEST(QuaternionTest, PositiveAnglesTurnClockwiseAboutTheirAxis) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // The axis need not have unit length, as up * 3 shows, and a zero axis gives no rotation
    // instead of dividing by its length.
    const Case cases[] = {
        {Quaternion::euler(0.0f, 90.0f, 0.0f), Vector3::forward(), Vector3::right()},
        {Quaternion::euler(0.0f, -90.0f, 0.0f), Vector3::forward(), Vector3::left()},
        {Quaternion::euler(90.0f, 0.0f, 0.0f), Vector3::forward(), Vector3::down()},
        {Quaternion::euler(0.0f, 0.0f, 90.0f), Vector3::right(), Vector3::up()},
        {Quaternion::angleAxis(90.0f, Vector3::up() * 3.0f), Vector3::forward(), Vector3::right()},
        {Quaternion::angleAxis(90.0f, Vector3::zero()), Vector3::forward(), Vector3::forward()},
        {Quaternion::identity(), Vector3::right(), Vector3::right()},
    };
    for (const Case& c : cases) {
        expectNear(c.rotation * c.input, c.expected);
    }
}

TEST(QuaternionTest, InverseAndCompositionOrder) {
    const Quaternion a = Quaternion::euler(10.0f, 20.0f, 30.0f);
    const Quaternion b = Quaternion::euler(-40.0f, 5.0f, 70.0f);
    const Vector3 v(1.0f, 2.0f, 3.0f);
    // The right operand of a product acts first, as with matrices.
    expectNear((a * b) * v, a * (b * v));
    expectNear(Quaternion::inverse(a) * (a * v), v);
    EXPECT_TRUE(a * Quaternion::inverse(a) == Quaternion::identity());
    EXPECT_TRUE(negated(a) == a);
    EXPECT_FALSE(a == b);
    expectSameComponents(Quaternion(0.0f, 0.0f, 2.0f, 0.0f).normalized(), {0.0f, 0.0f, 1.0f, 0.0f});
    // A quaternion of zero length has no direction to keep, so normalizing it falls back to the
    // identity.
    expectSameComponents(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity());
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Angles come back in [0, 360), so -30 reads as 330. At the poles only one combination of yaw
    // and roll can be recovered: looking straight down, yaw 30 and roll 20 leave 30 - 20 = 10, and
    // straight up they leave 30 + 20 = 50, with roll reported as 0.
    const Case cases[] = {
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{-90.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 330.0f}},
        {{10.0f, -20.0f, -30.0f}, {10.0f, 340.0f, 330.0f}},
        {{0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, -1e-4f, 0.0f}, {0.0f, 359.9999f, 0.0f}},
        {{0.0f, 720.0f + 15.0f, 0.0f}, {0.0f, 15.0f, 0.0f}},
        // Pitch beyond 90 reads back as the equivalent rotation with pitch within +-90.
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // Gimbal poles: roll folds into yaw.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
        {{270.0f, -30.0f, 0.0f}, {270.0f, 330.0f, 0.0f}},
        {{89.9f, 10.0f, 20.0f}, {89.9f, 10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        const Vector3 angles = Quaternion::euler(c.input).eulerAngles();
        // Angles are compared as plain numbers, so 359.99 where 0 is expected would fail although
        // the rotations nearly match.
        expectNear(angles, c.expected, 0.02f);
    }
    // The pole must be hit exactly; the tolerance of 0.02 above would let a near miss such as
    // 89.99 pass.
    EXPECT_EQ(Quaternion::euler(90.0f, 30.0f, 20.0f).eulerAngles().x, 90.0f);
    EXPECT_EQ(Quaternion::euler(-90.0f, 30.0f, 20.0f).eulerAngles().x, 270.0f);
}

TEST(QuaternionTest, EulerAnglesSnapToThePoleDespiteRoundingNoise) {
    // Built in steps, these carry float noise, so cos(pitch) is tiny but not zero.
    const Quaternion yaw30 = Quaternion::angleAxis(30.0f, Vector3::up());
    const Quaternion pitch45 = Quaternion::angleAxis(45.0f, Vector3::right());
    const Quaternion pitch30 = Quaternion::angleAxis(30.0f, Vector3::right());
    const Quaternion roll20 = Quaternion::angleAxis(20.0f, Vector3::forward());
    struct Case {
        Quaternion rotation;
        Vector3 expected;
    };
    // The first case pitches 45 + 45 = 90 and leaves yaw 30 - 20 = 10. The second leaves yaw -50,
    // read back as 310. For the look rotations, pitching down by 90 turns up into forward, so an
    // up of right needs a further yaw of 90.
    const Case cases[] = {
        {yaw30 * pitch45 * pitch45 * roll20, {90.0f, 10.0f, 0.0f}},
        {Quaternion::angleAxis(-50.0f, Vector3::up()) * pitch30 * pitch30 * pitch30,
         {90.0f, 310.0f, 0.0f}},
        {Quaternion::lookRotation(Vector3::down(), Vector3::right()), {90.0f, 90.0f, 0.0f}},
        {Quaternion::lookRotation(Vector3::up(), Vector3::back()), {270.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        expectNear(c.rotation.eulerAngles(), c.expected, 1e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripEverywhereIncludingNearThePoles) {
    // The pitches crowd around +-90, just on and just off the poles, where a switch between two
    // ways of reading the angles could cause a jump.
    const float pitches[] = {-180.0f, -90.0f, -89.99f, -89.9f, -45.0f, 0.0f,   0.01f,
                             45.0f,   89.0f,  89.95f,  90.0f,  90.05f, 135.0f, 300.0f};
    const float turns[] = {-170.0f, -90.0f, -1e-3f, 0.0f, 33.3f, 90.0f, 179.9f, 180.0f, 359.0f};
    for (float pitch : pitches) {
        for (float yaw : turns) {
            for (float roll : turns) {
                const Quaternion q = Quaternion::euler(pitch, yaw, roll);
                const Vector3 angles = q.eulerAngles();
                for (float a : {angles.x, angles.y, angles.z}) {
                    ASSERT_GE(a, 0.0f);
                    // 360 itself is out of range. Floats near 360 are about 3e-5 apart, so adding
                    // 360 to a tiny negative angle can round up to exactly 360.
                    ASSERT_LT(a, 360.0f);
                }
                const Quaternion back = Quaternion::euler(angles);
                SCOPED_TRACE(testing::Message() << pitch << ", " << yaw << ", " << roll);
                // Different angle triples can mean the same rotation, so the rebuilt rotation is
                // compared by where it sends forward and up; those two directions together fix an
                // orientation.
                expectNear(back * Vector3::forward(), q * Vector3::forward(), 2e-3f);
                expectNear(back * Vector3::up(), q * Vector3::up(), 2e-3f);
            }
        }
    }
}

TEST(QuaternionTest, AngleIsZeroWithinTheDotTolerance) {
    struct Case {
        Quaternion a;
        Quaternion b;
        float expected;
        float tolerance;
    };
    const Quaternion quarter = Quaternion::angleAxis(90.0f, Vector3::up());
    // The dot product is the cosine of half the angle between the rotations, and its sign is
    // ignored. For the 270 degree turn it is cos 135, whose absolute value is cos 45, giving 90
    // degrees. The 0.2 degree case gets a wider tolerance because near 1 a single float step in
    // the dot moves the angle by about 0.004 degrees.
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::identity(), 0.0f, 0.0f},
        // dot = cos(0.05 deg) = 0.99999962 > 0.999999: counts as the same rotation.
        {Quaternion::identity(), Quaternion::angleAxis(0.1f, Vector3::up()), 0.0f, 0.0f},
        // dot = cos(0.1 deg) = 0.99999848: measured.
        {Quaternion::identity(), Quaternion::angleAxis(0.2f, Vector3::up()), 0.2f, 0.01f},
        {Quaternion::identity(), quarter, 90.0f, 1e-3f},
        {Quaternion::identity(), negated(quarter), 90.0f, 1e-3f},
        {quarter, negated(quarter), 0.0f, 0.0f},
        {Quaternion::identity(), Quaternion::angleAxis(180.0f, Vector3::right()), 180.0f, 1e-3f},
        {Quaternion::identity(), Quaternion::angleAxis(270.0f, Vector3::up()), 90.0f, 1e-3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quaternion::angle(c.a, c.b), c.expected, c.tolerance);
        // The measured angle must not depend on the order of the arguments.
        EXPECT_NEAR(Quaternion::angle(c.b, c.a), c.expected, c.tolerance);
    }
}

TEST(QuaternionTest, RotateTowardsStepsAndLandsExactly) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0.0f, 90.0f, 0.0f);
    const Quaternion step = Quaternion::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(step, to), 60.0f, 1e-3f);

    // 60 degrees remain after the first step, so 60.01 only just covers them and 1000 far exceeds
    // them. Both must return the target's own components, without rounding from an interpolation.
    for (float maxDegrees : {60.01f, 1000.0f}) {
        const Quaternion landed = Quaternion::rotateTowards(step, to, maxDegrees);
        EXPECT_EQ(landed.x, to.x);
        EXPECT_EQ(landed.y, to.y);
        EXPECT_EQ(landed.z, to.z);
        EXPECT_EQ(landed.w, to.w);
    }
    // With no angle left and no step allowed, a fraction computed as step over angle would be 0/0.
    const Quaternion still = Quaternion::rotateTowards(to, to, 0.0f);
    EXPECT_EQ(still.y, to.y);
    EXPECT_EQ(still.w, to.w);
    // The shorter arc is taken even when the target is stored with the opposite sign.
    expectNear(Quaternion::rotateTowards(from, negated(to), 30.0f) * Vector3::forward(),
               step * Vector3::forward());
}

TEST(QuaternionTest, InterpolationHalfwayFollowsTheShorterArc) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0.0f, 90.0f, 0.0f);
    const Vector3 halfway = Quaternion::angleAxis(45.0f, Vector3::up()) * Vector3::forward();
    // At the midpoint slerp and lerp agree by symmetry, so one expected direction serves both,
    // with either sign of the target.
    expectNear(Quaternion::slerp(from, to, 0.5f) * Vector3::forward(), halfway);
    expectNear(Quaternion::slerp(from, negated(to), 0.5f) * Vector3::forward(), halfway);
    expectNear(Quaternion::lerp(from, to, 0.5f) * Vector3::forward(), halfway);
    expectNear(Quaternion::lerp(from, negated(to), 0.5f) * Vector3::forward(), halfway);
    // A quarter of the way: slerp keeps constant speed, lerp does not.
    EXPECT_NEAR(Quaternion::angle(from, Quaternion::slerp(from, to, 0.25f)), 22.5f, 1e-3f);
    // The normalized blend at a quarter has y = 0.1768 and w = 0.9268, a turn of about 21.6
    // degrees instead of 22.5.
    EXPECT_GT(std::fabs(Quaternion::angle(from, Quaternion::lerp(from, to, 0.25f)) - 22.5f), 0.5f);

    // Factors outside 0 to 1 are clamped to the nearer end; only the unclamped form carries on
    // past the target, to 180 degrees.
    expectNear(Quaternion::slerp(from, to, 2.0f) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::lerp(from, to, -1.0f) * Vector3::forward(), Vector3::forward());
    expectNear(Quaternion::slerpUnclamped(from, to, 2.0f) * Vector3::forward(), Vector3::back());
    // Nearly equal rotations still interpolate smoothly.
    const Quaternion close = Quaternion::euler(0.0f, 0.01f, 0.0f);
    // The dot of these two rounds to 1 in float, so weights divided by the sine of an angle taken
    // from it would break down. Half of 0.01 degrees must still come out, which puts x at about
    // 8.7e-5.
    const Vector3 nearlyForward = Quaternion::slerp(from, close, 0.5f) * Vector3::forward();
    EXPECT_NEAR(nearlyForward.x, std::sin(0.005 * 3.14159265358979 / 180.0), 1e-9);
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKeptUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    // Forward is met exactly and up is bent to stay perpendicular to it. For forward (1, 1, 0),
    // removing the shared part of up leaves (-0.5, 0.5, 0), hence the expected (-1, 1, 0)
    // normalized. A zero forward gives the identity.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), Vector3::forward(), Vector3::up()},
        {Vector3::right() * 4.0f, Vector3::up(), Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up(), Vector3::back(), Vector3::up()},
        {Vector3::forward(), Vector3::right(), Vector3::forward(), Vector3::right()},
        {{1.0f, 1.0f, 0.0f},
         Vector3::up(),
         Vector3(1.0f, 1.0f, 0.0f).normalized(),
         Vector3(-1.0f, 1.0f, 0.0f).normalized()},
        // Up only needs to be roughly up.
        {Vector3::forward(), {0.0f, 2.0f, 1.0f}, Vector3::forward(), Vector3::up()},
        // Forward along up: the shortest turn from the forward axis.
        {Vector3::up(), Vector3::up(), Vector3::up(), Vector3::back()},
        {Vector3::zero(), Vector3::up(), Vector3::forward(), Vector3::up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        expectNear(q * Vector3::forward(), c.expectedForward);
        expectNear(q * Vector3::up(), c.expectedUp);
    }
    // Leaving out the second argument must act like passing world up.
    const Quaternion turned = Quaternion::lookRotation(Vector3::right());
    expectSameComponents(turned, Quaternion::euler(0.0f, 90.0f, 0.0f));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
    // Lengths are ignored. Opposite directions have a zero cross product and many valid axes, so
    // only the landing direction is checked, not which half turn was chosen.
    const Vector3 pairs[][2] = {
        {Vector3::forward(), Vector3::right()},   {Vector3::up() * 3.0f, {1.0f, 1.0f, 1.0f}},
        {Vector3::forward(), Vector3::forward()}, {Vector3::forward(), Vector3::back()},
        {Vector3::right(), Vector3::left()},      {{0.3f, -0.4f, 0.5f}, {-0.3f, 0.4f, -0.5f}},
    };
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::fromToRotation(pair[0], pair[1]);
        expectNear(q * pair[0].normalized(), pair[1].normalized());
    }
    // A zero vector points nowhere, so no turn is made.
    EXPECT_TRUE(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()) ==
                Quaternion::identity());
}

}  // namespace
}  // namespace engine
