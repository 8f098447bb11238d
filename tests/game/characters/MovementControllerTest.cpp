/*
 * Drives the characters with a simulated stick and checks how they turn, move and animate, then
 * how their sounds follow the movement. The stick is read relative to the camera's yaw, and from
 * it come a heading, a speed and a movement amount that feeds the animator. Turning is limited per
 * frame, so the tests either let enough frames pass for the turn to end or work out how far it has
 * got. The sound tests skip the stick: they write the movement amount into the controller and call
 * the sound methods directly, with no frame in between that could overwrite it.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"

#include "game/characters/AnimatorManager.h"
#include "game/characters/BirdFlySound.h"
#include "game/characters/FootStep.h"
#include "game/characters/Helpers.h"

#include "tests/game/characters/CharacterFixture.h"

namespace game::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class MovementControllerTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        frames(1, kFrame);  // start-up steps: the rig turns to its starting yaw of 45
    }
    // Turns the camera's pivot and leaves the controller alone, so the steering has to pick up the
    // new yaw from the view.
    void setViewYaw(float yaw) {
        object("CameraPivot").transform().setEulerAngles({30.0f, yaw, 0.0f});
    }
    void face(const std::string& character, float yaw) {
        object(character).transform().setEulerAngles({0.0f, yaw, 0.0f});
    }
    // Height is dropped so that a character settling on the ground does not count as travel.
    static Vector3 groundPosition(const std::string& character) {
        Vector3 p = object(character).transform().position();
        p.y = 0.0f;
        return p;
    }
};

struct SteeringCase {
    float viewYaw;
    float h;
    float v;
    float heading;
};

TEST_F(MovementControllerTest, StickPointsRelativeToTheCamera) {
    // The expected heading is the view's yaw plus the angle of the stick, measured clockwise from
    // straight ahead. For view 135 and stick (0.3, -0.3) the stick angle is 135, which gives 270;
    // for view 45 and stick (-0.5, 0.5) it is -45, which gives 0.
    const SteeringCase cases[] = {
        {45, 0, 1, 45},    {45, 1, 0, 135},      {45, 0, -1, 225}, {45, -1, 0, 315},
        {45, 1, 1, 90},    {45, -0.5f, 0.5f, 0}, {135, 0, 1, 135}, {135, 1, 0, 225},
        {135, 0, -1, 315}, {135, -1, 0, 45},     {135, 1, 1, 180}, {135, 0.3f, -0.3f, 270},
    };
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.viewYaw) + " stick " + std::to_string(c.h) + ", " +
                     std::to_string(c.v));
        // Each case starts from the same facing, so the time allowed for the turn does not depend
        // on the case before it.
        face("Player", 0.0f);
        setViewYaw(c.viewYaw);
        stick(c.h, c.v);
        seconds(0.6f);  // any turn of up to 180 degrees is over within half a second
        EXPECT_NEAR(headingGap(headingOf("Player"), c.heading), 0.0f, 0.01f);
        // Travel is measured after the turn has ended, because steps taken during the turn would
        // bend the path away from the heading.
        const Vector3 before = groundPosition("Player");
        seconds(0.2f);
        const Vector3 travel = groundPosition("Player") - before;
        // A heading taken from a travel of almost no length would mean nothing, so the length is
        // checked first.
        EXPECT_GT(travel.magnitude(), 0.05f);
        EXPECT_NEAR(headingGap(heading(travel), c.heading), 0.0f, 0.5f);
    }
}

TEST_F(MovementControllerTest, SteeringFollowsTheViewAtOnce) {
    stick(0.0f, 1.0f);
    seconds(0.6f);
    ASSERT_NEAR(headingGap(headingOf("Player"), 45.0f), 0.0f, 0.01f);
    setViewYaw(135.0f);
    frames(1, kFrame);
    // The very next frame turns towards the new direction, by at most 360 * 0.02 degrees.
    EXPECT_NEAR(headingGap(headingOf("Player"), 45.0f), 7.2f, 0.01f);
}

TEST_F(MovementControllerTest, TurningIsLimitedToTheTurnSpeed) {
    face("Player", 45.0f);
    const Quaternion start = object("Player").transform().rotation();
    const Quaternion target = Quaternion::euler(0.0f, 225.0f, 0.0f);
    stick(0.0f, -1.0f);
    // The turn is 180 degrees at 7.2 a frame. Twelve frames give 86.4, twenty-four give 172.8 with
    // 7.2 left over, and the next frame closes the rest; the last wait of two frames also shows
    // that the turn does not overshoot.
    seconds(0.24f);
    EXPECT_NEAR(Quaternion::angle(start, object("Player").transform().rotation()), 86.4f, 0.05f);
    seconds(0.24f);
    EXPECT_NEAR(Quaternion::angle(object("Player").transform().rotation(), target), 7.2f, 0.05f);
    seconds(0.04f);
    EXPECT_EQ(Quaternion::angle(object("Player").transform().rotation(), target), 0.0f);
}

TEST_F(MovementControllerTest, ASmallRemainingTurnLandsExactlyOnTheTarget) {
    face("Player", 45.0f);
    const float radians = 5.0f / 57.29578f;
    // The stick points 5 degrees to the right of straight ahead, so at view yaw 45 the target is
    // 50. That is less than the 7.2 degrees one frame allows, so a single frame has to finish the
    // turn.
    stick(std::sin(radians), std::cos(radians));
    frames(1, kFrame);
    // Rebuilds the target from the controller's own input and the camera's yaw. The comparison
    // below is exact in all four components, so a target written as a plain angle could differ in
    // the last bits.
    Helpers::setIsoYaw(object("Main Camera").transform().eulerAngles().y);
    // The transform keeps rotations normalised.
    const Quaternion target =
        Quaternion::lookRotation(Helpers::ToIso(controller("Player").input()), Vector3::up())
            .normalized();
    const Quaternion facing = object("Player").transform().rotation();
    EXPECT_EQ(facing.x, target.x);
    EXPECT_EQ(facing.y, target.y);
    EXPECT_EQ(facing.z, target.z);
    EXPECT_EQ(facing.w, target.w);
}

TEST_F(MovementControllerTest, SpeedFollowsTheStickLengthWhileTheAnimationRuns) {
    face("Player", 90.0f);  // already facing where (0.3, 0.3) points at yaw 45
    stick(0.3f, 0.3f);
    frames(1, kFrame);
    // The movement amount is the sum of the two axes, 0.6, while the speed follows the length of
    // the stick, about 0.42. Since 0.6 lies above the 0.55 step, the animation still goes to the
    // full run value of 1.
    EXPECT_FLOAT_EQ(controller("Player")._movementAmount, 0.6f);
    const Vector3 before = groundPosition("Player");
    seconds(1.0f);
    const float expected = std::sqrt(0.3f * 0.3f + 0.3f * 0.3f) * 3.0f;  // about 1.27
    EXPECT_NEAR((groundPosition("Player") - before).magnitude(), expected, 0.02f * expected);
    EXPECT_NEAR(vertical("Player"), 1.0f, 0.02f);
}

TEST_F(MovementControllerTest, ReleasedStickKeepsFacingAndPositionWhileTheAnimationDecays) {
    stick(0.0f, 1.0f);
    seconds(1.0f);
    release();
    // One frame lets the controller take in the centred stick; facing and position are recorded
    // after it, and from then on they have to stay put.
    frames(1, kFrame);
    const Quaternion facing = object("Player").transform().rotation();
    const Vector3 at = groundPosition("Player");
    float last = vertical("Player");
    for (int i = 0; i < 25; ++i) {
        frames(1, kFrame);
        EXPECT_LE(vertical("Player"), last);
        last = vertical("Player");
    }
    EXPECT_LT(last, 0.02f);
    EXPECT_EQ(object("Player").transform().rotation(), facing);
    EXPECT_NEAR((groundPosition("Player") - at).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(controller("Player")._movementAmount, 0.0f);
}

TEST_F(MovementControllerTest, ADisabledControllerNeitherTurnsNorMoves) {
    // The bird's controller starts disabled.
    const Vector3 at = groundPosition("Companion");
    const float facing = headingOf("Companion");
    stick(1.0f, 0.0f);
    seconds(0.5f);
    EXPECT_NEAR((groundPosition("Companion") - at).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(headingOf("Companion"), facing);
    EXPECT_EQ(controller("Companion")._movementAmount, 0.0f);
}

TEST(AnimatorManagerSnap, SnapsToWalkAndRunSteps) {
    // Zero stays zero, values up to and including 0.55 become half a step and larger ones a full
    // step, mirrored for negative values. The entries at 0.55 and 0.5501 pin down which side the
    // limit belongs to.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},    {0.01f, 0.5f},   {0.3f, 0.5f},    {0.55f, 0.5f},
        {0.5501f, 1.0f}, {1.0f, 1.0f},    {-0.01f, -0.5f}, {-0.3f, -0.5f},
        {-0.55f, -0.5f}, {-0.56f, -1.0f}, {-1.0f, -1.0f},
    };
    for (const auto& [value, step] : cases) {
        EXPECT_EQ(AnimatorManager::snap(value), step) << value;
    }
}

TEST_F(MovementControllerTest, SlowStickWalksTheAnimation) {
    stick(0.2f, 0.1f);
    seconds(1.0f);
    // The axes add up to 0.3, which snaps to the walking step of 0.5. The movement goes into the
    // vertical value alone, even though the stick also points sideways.
    EXPECT_FLOAT_EQ(controller("Player")._movementAmount, 0.3f);
    EXPECT_NEAR(vertical("Player"), 0.5f, 0.01f);
    EXPECT_NEAR(component<engine::Animator>("Player").getFloat("Horizontal"), 0.0f, 1e-6f);
}

// The sound components read the controller's movement amount when the animation calls them.
class CharacterSoundTest : public MovementControllerTest {
protected:
    // Returns the name of the clip now playing, or an empty string, and then takes the clip away
    // so that the next call cannot report an old sound. The name is read before the clip is
    // cleared.
    static std::string playedClip(const std::string& character) {
        engine::AudioSource& source = component<engine::AudioSource>(character);
        const std::string name = source.isPlaying() && source.clip() ? source.clip()->name() : "";
        source.setClip(nullptr);
        return name;
    }
};

TEST_F(CharacterSoundTest, BirdSoundsDependOnTheMovementAmount) {
    struct Case {
        float amount;
        bool flies;
        bool moves;
    };
    // The two sounds have separate ranges: 0.3 moves and 0.8 flies, while 0 and exactly 0.5 give
    // neither.
    const Case cases[] = {
        {0.0f, false, false}, {0.3f, false, true}, {0.5f, false, false}, {0.8f, true, false}};
    BirdFlySound& sound = component<BirdFlySound>("Companion");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        controller("Companion")._movementAmount = c.amount;
        sound.Fly();
        const std::string wing = playedClip("Companion");
        EXPECT_EQ(!wing.empty(), c.flies) << wing;
        sound.MoveBird();
        EXPECT_EQ(playedClip("Companion"), c.moves ? "MoveBird" : "");
    }
}

TEST_F(CharacterSoundTest, FootstepsPlayOnlyWhileMoving) {
    FootStep& steps = component<FootStep>("Player");
    controller("Player")._movementAmount = 0.0f;
    steps.Step();
    EXPECT_EQ(playedClip("Player"), "");
    controller("Player")._movementAmount = 0.3f;
    steps.Step();
    EXPECT_NE(playedClip("Player"), "");
}

TEST_F(CharacterSoundTest, EveryClipOfTheListCanPlayTheLastOneToo) {
    controller("Player")._movementAmount = 1.0f;
    controller("Companion")._movementAmount = 1.0f;
    std::set<std::string> steps;
    std::set<std::string> wings;
    // One call yields one clip, so the names are gathered over forty calls. Comparing whole sets
    // also catches a silent call, which would add an empty name.
    for (int i = 0; i < 40; ++i) {
        component<FootStep>("Player").Step();
        steps.insert(playedClip("Player"));
        component<BirdFlySound>("Companion").Fly();
        wings.insert(playedClip("Companion"));
    }
    EXPECT_EQ(steps, (std::set<std::string>{"Step1", "Step2"}));
    EXPECT_EQ(wings, (std::set<std::string>{"Wing1", "Wing2"}));
}

}  // namespace
}  // namespace game::testing
