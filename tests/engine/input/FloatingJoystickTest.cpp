/*
 * Fingers are fed to the static Input state, a frame is run, and the joystick of the "Joystick"
 * scene is asked what it made of them. The tests follow one finger from touch to release, then the
 * cases that must not steer, then the held stick that stands in when no finger does. Finger
 * changes are followed by a frame before the joystick is read. The last test needs no world and
 * asks Input alone.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// The joystick's area is the lower-left quarter of a 1280 x 720 screen; its radius is 100 px.
class FloatingJoystickTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Input::setScreenSize(1280, 720);
        open("Joystick");
        stick = world->find("Floating Joystick")->getComponent<FloatingJoystick>();
        frames(1);
    }

    // Points into the opened scene and is not owned here, so it is valid only while that scene's
    // object lives.
    FloatingJoystick* stick = nullptr;
};

TEST_F(FloatingJoystickTest, AppearsAtTheFingerAndClampsToItsRadius) {
    Input::fingerDown(3, {200, 150});
    frames(1);
    EXPECT_TRUE(stick->isSteered());
    EXPECT_EQ(stick->center(), Vector2(200, 150));
    EXPECT_EQ(stick->direction(), Vector2::zero());

    struct Case {
        Vector2 finger;
        Vector2 expected;
    };
    // Expected values are the offset from the centre (200, 150) divided by the radius of 100. The
    // last finger is off by (300, 400), a length of 500, so the direction is cut to (0.6, 0.8).
    const Case cases[] = {
        {{250, 150}, {0.5f, 0.0f}},
        {{200, 90}, {0.0f, -0.6f}},
        {{500, 150}, {1.0f, 0.0f}},  // beyond the radius: clamped
        {{500, 550}, {0.6f, 0.8f}},  // clamped along the finger's direction
    };
    for (const Case& c : cases) {
        Input::fingerMove(3, c.finger);
        frames(1);
        EXPECT_NEAR(stick->horizontal(), c.expected.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->vertical(), c.expected.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_EQ(stick->handlePosition(), Vector2(200, 150) + c.expected * 100.0f);
    }
    // The finger lifts far from its last position, and the direction must still drop to zero
    // instead of following that point.
    Input::fingerUp(3, {900, 600});
    frames(1);
    EXPECT_FALSE(stick->isSteered());
    EXPECT_EQ(stick->direction(), Vector2::zero());
}

// The mouse wheel's pinch puts two fingers down together under the pointer: no walking.
TEST_F(FloatingJoystickTest, TwoFingersComingDownTogetherArePinchingNotSteering) {
    // Both fingers land inside the joystick's area with no frame between them, so only their
    // coming down together can keep it from steering.
    Input::fingerDown(100, {140, 150});
    Input::fingerDown(101, {260, 150});
    frames(1);
    Input::fingerMove(100, {120, 150});
    Input::fingerMove(101, {280, 150});
    frames(1);
    EXPECT_FALSE(stick->isSteered());
    EXPECT_EQ(stick->direction(), Vector2::zero());
}

TEST_F(FloatingJoystickTest, IgnoresFingersOutsideItsArea) {
    // The area ends at x 640 and y 360: the first finger is too far right, the second too high.
    Input::fingerDown(1, {1000, 150});
    Input::fingerDown(2, {200, 500});
    frames(1);
    Input::fingerMove(1, {1100, 150});
    frames(1);
    EXPECT_FALSE(stick->isSteered());
    EXPECT_EQ(stick->direction(), Vector2::zero());
}

TEST_F(FloatingJoystickTest, ReadsTheHeldStickWhenNoFingerSteers) {
    Input::setHeldStick(Vector2{0.3f, -0.4f});
    frames(1);
    EXPECT_EQ(stick->direction(), Vector2(0.3f, -0.4f));
    Input::setHeldStick(Vector2{2.0f, 0.0f});
    // No frame runs after the stick is set, so the new value must show at once, with its length of
    // 2 cut to 1.
    EXPECT_EQ(stick->direction(), Vector2(1.0f, 0.0f));

    Input::fingerDown(1, {300, 300});
    frames(1);
    Input::fingerMove(1, {300, 350});
    frames(1);
    EXPECT_EQ(stick->direction(), Vector2(0.0f, 0.5f));  // the finger wins
    Input::setHeldStick(std::nullopt);
    Input::fingerUp(1, {300, 350});
    frames(1);
    EXPECT_EQ(stick->direction(), Vector2::zero());
}

TEST(InputTest, PointerOverUiAsksTheRegisteredHitTest) {
    // Input's state is static and outlives a test, so it is cleared here and again at the end to
    // keep fingers and the hit test from reaching other tests.
    Input::reset();
    Input::fingerDown(1, {50, 50});
    Input::fingerDown(2, {500, 50});
    Input::beginFrame();
    EXPECT_FALSE(Input::isPointerOverUi(1));  // no hit test yet
    Input::setPointerHitTest([](Vector2 at) { return at.x < 100; });
    EXPECT_TRUE(Input::isPointerOverUi(1));
    EXPECT_FALSE(Input::isPointerOverUi(2));
    EXPECT_FALSE(Input::isPointerOverUi(7));  // no such finger
    Input::reset();
}

}  // namespace
}  // namespace engine::testing
