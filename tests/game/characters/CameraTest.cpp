/*
 * Checks that the camera rig follows the controlled character and that finger gestures turn and
 * zoom the view. Fingers are fed through Input one step at a time with a frame after each, so the
 * gesture code sees every press, move and lift. A drag turns the view by 90 degrees per screen
 * height, and a pinch changes the orthographic size by 1 per 100 pixels. Joystick and interface
 * touches must leave both alone.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include "game/characters/CameraFollowPlayer.h"
#include "game/characters/RotateMap.h"

#include "tests/game/characters/CharacterFixture.h"

namespace game::testing {
namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class CameraTest : public CharacterFixture {
protected:
    static constexpr float kHeight = 720.0f;  // the fixture's screen is 1280 x 720

    // The extra frame lets the rig take its place over the character before a test reads it.
    void SetUp() override {
        CharacterFixture::SetUp();
        frames(1, kFrame);
    }
    static Vector3 rig() { return object("CameraPivot").transform().position(); }
    // The rig aims one metre above the character's origin.
    static Vector3 over(const std::string& character) {
        return object(character).transform().position() + Vector3(0.0f, 1.0f, 0.0f);
    }
    static float yaw() { return component<RotateMap>("CameraPivot").yaw(); }
    static float cameraYaw() { return object("Main Camera").transform().eulerAngles().y; }
    static float size() {
        return component<engine::Camera>("CameraPivot/Main Camera").orthographicSize();
    }
    void down(int finger, Vector2 at) {
        Input::fingerDown(finger, at);
        frames(1, kFrame);
    }
    void move(int finger, Vector2 to) {
        Input::fingerMove(finger, to);
        frames(1, kFrame);
    }
    void up(int finger, Vector2 at) {
        Input::fingerUp(finger, at);
        frames(1, kFrame);
    }
    // Two fingers moving in the same frame.
    void moveBoth(Vector2 first, Vector2 second) {
        // Both moves are fed before the frame runs; stepping between them would show a pinch with
        // one finger still in its old place.
        Input::fingerMove(0, first);
        Input::fingerMove(1, second);
        frames(1, kFrame);
    }
    void clickSwitch() { component<engine::Button>("PlayerInterface/SwitcherController").click(); }
};

TEST_F(CameraTest, RigFollowsTheCharacterUnderControl) {
    EXPECT_EQ(rig(), over("Player"));
    stick(1.0f, 0.0f);
    seconds(0.3f);
    EXPECT_EQ(rig(), over("Player"));
    clickSwitch();
    frames(1, kFrame);  // the same frame: no transition
    EXPECT_EQ(rig(), over("Companion"));
    EXPECT_EQ(component<CameraFollowPlayer>("CameraPivot").followed(), &object("Companion"));
}

TEST_F(CameraTest, RigKeepsTheLastTargetWhileBothControllersAreOff) {
    // The bird is not under control at the start, so switching off the mage's controller leaves
    // both off. The mage is then moved by hand to show that the rig still follows.
    controller("Player").setEnabled(false);
    object("Player").transform().setPosition({4.0f, 1.0f, 4.0f});
    frames(1, kFrame);
    EXPECT_EQ(rig(), over("Player"));
}

TEST_F(CameraTest, RigStaysWhileACharacterIsMissing) {
    const Vector3 before = rig();
    // The mage walks on with the bird gone, yet the rig must hold its old place.
    world->destroyImmediate(object("Companion"));
    stick(1.0f, 0.0f);
    seconds(0.3f);
    EXPECT_EQ(rig(), before);
}

TEST_F(CameraTest, ViewStartsAtYaw45AndTheFirstDragDoesNotJump) {
    EXPECT_NEAR(cameraYaw(), 45.0f, 1e-3f);
    EXPECT_NEAR(object("CameraPivot").transform().eulerAngles().x, 30.0f, 1e-3f);
    down(0, {900.0f, 500.0f});
    move(0, {900.0f + kHeight / 10.0f, 500.0f});  // a tenth of the screen height to the right
    // A tenth of the height is 9 degrees, and a drag to the right lowers the yaw: 45 - 9 = 36.
    EXPECT_NEAR(yaw(), 36.0f, 1e-4f);
    EXPECT_NEAR(cameraYaw(), 36.0f, 1e-3f);
}

TEST_F(CameraTest, DragTurnsNinetyDegreesPerScreenHeightAndKeepsTheAngle) {
    down(0, {1200.0f, 500.0f});
    move(0, {1200.0f - kHeight / 2.0f, 520.0f});
    // Half the height to the left adds 45 degrees to the starting 45.
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    move(0, {1200.0f - kHeight / 2.0f, 100.0f});  // vertical travel does nothing
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    up(0, {1200.0f - kHeight / 2.0f, 100.0f});
    down(0, {700.0f, 500.0f});
    // The new drag builds on the 90 degrees already reached: a full height to the right takes off
    // 90 and ends at 0.
    move(0, {700.0f + kHeight, 500.0f});
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

TEST_F(CameraTest, TurningTheViewTurnsTheSteering) {
    down(0, {1200.0f, 500.0f});
    move(0, {1200.0f - kHeight, 500.0f});  // yaw 135
    up(0, {1200.0f - kHeight, 500.0f});
    stick(0.0f, 1.0f);
    seconds(0.6f);
    // Stick forward means along the view, so the mage must face the turned yaw of 45 + 90.
    EXPECT_NEAR(headingGap(headingOf("Player"), 135.0f), 0.0f, 0.01f);
}

TEST_F(CameraTest, HeldJoystickBlocksBothGestures) {
    stick(0.5f, 0.0f);
    down(0, {900.0f, 500.0f});
    down(1, {1100.0f, 500.0f});
    // Without the held stick this would turn the view by 12.5 degrees and, with the gap growing
    // from 200 to 400 pixels, zoom in by 2.
    moveBoth({800.0f, 500.0f}, {1200.0f, 500.0f});
    EXPECT_NEAR(yaw(), 45.0f, 1e-4f);
    EXPECT_EQ(size(), 8.0f);
}

TEST_F(CameraTest, AFingerOnTheJoystickDoesNotTurnTheView) {
    down(0, {200.0f, 200.0f});  // inside the joystick's area
    move(0, {260.0f, 200.0f});
    move(0, {320.0f, 200.0f});
    EXPECT_NEAR(yaw(), 45.0f, 1e-4f);
    // The same finger does steer the mage, so the touch was not simply ignored.
    EXPECT_GT(controller("Player")._movementAmount, 0.0f);
}

TEST_F(CameraTest, FingersOnTheInterfaceBlockBothGestures) {
    down(0, {900.0f, 650.0f});
    move(0, {800.0f, 650.0f});
    EXPECT_NEAR(yaw(), 45.0f, 1e-4f);
    down(1, {1100.0f, 500.0f});
    // One finger on the panel is enough to block the pinch, though the second one is on free
    // ground.
    moveBoth({700.0f, 650.0f}, {1200.0f, 500.0f});
    EXPECT_EQ(size(), 8.0f);
    EXPECT_NEAR(yaw(), 45.0f, 1e-4f);
}

TEST_F(CameraTest, ADragWhoseStartWasOnTheInterfaceMeasuresFromTheLastStart) {
    down(0, {1000.0f, 500.0f});
    up(0, {1000.0f, 500.0f});
    down(0, {500.0f, 650.0f});  // starts on the panel: not recorded
    // The start that counts is still x = 1000 from the first touch, so ending at 928 is 72 pixels
    // to the left and adds 9 degrees. Measured from 500 it would be a long drag to the right.
    move(0, {1000.0f - kHeight / 10.0f, 500.0f});
    EXPECT_NEAR(yaw(), 54.0f, 1e-4f);
}

TEST_F(CameraTest, PinchZoomsWithinItsBounds) {
    down(0, {800.0f, 400.0f});
    down(1, {1000.0f, 400.0f});
    EXPECT_FLOAT_EQ(size(), 8.0f);
    moveBoth({750.0f, 400.0f}, {1050.0f, 400.0f});  // 100 px wider: closer by 1
    EXPECT_FLOAT_EQ(size(), 7.0f);
    moveBoth({500.0f, 400.0f}, {1200.0f, 400.0f});  // 400 px wider would give 3
    EXPECT_FLOAT_EQ(size(), 5.0f);
    // Zooming back starts from the bounded size: 5 + 2 = 7. Had the unbounded 3 been remembered,
    // this would give 5.
    moveBoth({600.0f, 400.0f}, {1100.0f, 400.0f});  // 200 px narrower
    EXPECT_FLOAT_EQ(size(), 7.0f);
    // Lifting both fingers lets the next pinch measure from its own gap of 1000 pixels.
    up(0, {600.0f, 400.0f});
    up(1, {1100.0f, 400.0f});
    down(0, {200.0f, 400.0f});
    down(1, {1200.0f, 400.0f});
    moveBoth({700.0f, 400.0f}, {710.0f, 400.0f});  // 990 px narrower would give 16.9
    EXPECT_FLOAT_EQ(size(), 13.0f);
}

TEST_F(CameraTest, DuringAPinchTheFirstFingerAlsoTurnsTheView) {
    down(0, {800.0f, 400.0f});
    down(1, {1000.0f, 400.0f});
    // The first finger's 72 pixels count twice: 9 degrees of yaw, and a gap grown from 200 to 272,
    // which is 0.72 of zoom.
    moveBoth({800.0f - kHeight / 10.0f, 400.0f}, {1000.0f, 400.0f});
    EXPECT_NEAR(yaw(), 54.0f, 1e-4f);
    EXPECT_FLOAT_EQ(size(), 8.0f - 0.72f);
}

}  // namespace
}  // namespace game::testing
