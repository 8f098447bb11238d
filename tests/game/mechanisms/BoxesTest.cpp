/*
 * Covers what happens when a character touches a box: the shove, the pushing animation and sound,
 * and the walls and plates a box can trigger. The first fixture builds a small scene by hand and
 * looks at single contacts; the second uses the box template and measures a push held for seconds.
 * Input goes in as a held stick that stays in force until it is released, the physics steps carry
 * the mage into the box, and ObstaclePush's effects are read back from the box, the animator layer
 * and the audio source.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include "game/mechanisms/ObstaclePush.h"
#include "game/mechanisms/PressButton.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

// The mage on the ground at the origin facing +z, a box with a pushing sound ahead of it, two
// walls behind a wall breaker at z = -6 with a second breaker to show, and a plate at x = 6.
class BoxesTest : public MechanismFixture {
protected:
    // The crate is half a unit high and centred at 0.25, so it starts resting on the ground. The
    // breaker's trigger spans x from -1.5 to 1.5 and z from -6.5 to -5.5 and the plate's spans x
    // from 5 to 7, so neither is touched until a test moves something there. The 30 steps let the
    // bodies settle first.
    void SetUp() override {
        MechanismFixture::SetUp();
        adopt(R"([
          )" + groundAndControls() +
              R"(
          {"name": "PlayerPoint", "children": [{"template": "Player"}]},
          {"name": "Crate", "tag": "Box", "position": [0, 0.25, 2], "components": [
            {"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
            {"type": "AudioSource", "clip": "Sfx/BoxPush", "loop": true}]},
          {"name": "WallA", "position": [-1, 1, -7]}, {"name": "WallB", "position": [1, 1, -7]},
          {"name": "NextBreaker", "active": false},
          {"name": "Breaker", "position": [0, 0.5, -6], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [3, 1, 1]},
            {"type": "BoxDisableWall", "walls": ["WallA", "WallB"], "anotherDisableWallCollider": "NextBreaker"}]},
          {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}]},
          {"name": "Plate", "position": [6, 0, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
            {"type": "PressButton", "anyScriptToActivated": "Target"}]}
        ])");
        steps(30);
    }
    engine::GameObject& mage() { return *object("PlayerPoint/Player"); }
    engine::GameObject& crate() { return *object("Crate"); }
    // The weight of the animator's pushing layer stands for the animation: 1 while the mage
    // pushes, 0 once it has let go.
    float pushing() {
        return mage().getComponent<engine::Animator>()->getLayerWeight(ObstaclePush::kPushingLayer);
    }
    bool boxSounds() { return crate().getComponent<engine::AudioSource>()->isPlaying(); }
    void stick(float h, float v) { engine::Input::setHeldStick(engine::Vector2{h, v}); }
    void release() { engine::Input::setHeldStick(std::nullopt); }
};

TEST_F(BoxesTest, WalkingIntoABoxShovesItAndSoundsItWhileWalking) {
    stick(0, 1);
    // Stops at the step in which the contact is noticed, so the animation and sound are checked
    // right at its start. The limit of 60 turns a mage that never arrives into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 60 && component<ObstaclePush>("PlayerPoint/Player")->box != &crate(); ++i) {
        steps(1);
    }
    ASSERT_TRUE(component<ObstaclePush>("PlayerPoint/Player")->box == &crate());
    EXPECT_FLOAT_EQ(pushing(), 1.0f);
    EXPECT_TRUE(boxSounds());
    steps(10);
    EXPECT_GT(crate().transform().position().z, 2.2f) << "the box was shoved away";

    release();
    // The stick is released without walking away, so the silence comes from standing still and not
    // from leaving the box.
    steps(2);
    EXPECT_FALSE(boxSounds()) << "standing still leaves the box silent";
    // Walking back for a second ends the contact, after which the box is forgotten and the layer
    // weight returns to 0.
    stick(0, -1);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(pushing(), 0.0f);
    EXPECT_FALSE(boxSounds());
    EXPECT_TRUE(component<ObstaclePush>("PlayerPoint/Player")->box == nullptr);
}

TEST_F(BoxesTest, ABumpWhileStandingStillShovesTheBoxButLeavesItSilent) {
    // Puts the crate's near face at x = 0.35, against the mage at the origin. No stick is held, so
    // the shove comes from the contact alone.
    crate().transform().setPosition({0.6f, 0.25f, 0});
    steps(10);
    EXPECT_GT(crate().transform().position().x, 0.7f);
    EXPECT_FALSE(boxSounds());
}

// The shove is horizontal, away from the character: a box met straight from above gets none.
TEST_F(BoxesTest, ABoxStraightBelowGetsNoImpulse) {
    struct Case {
        float offset;
        bool shoved;
    };
    // With no offset the horizontal direction from mage to box has no length, so there is nothing
    // to push along. One thousandth of a unit is already enough to give a direction.
    for (const Case& c : {Case{0.0f, false}, Case{0.001f, true}}) {
        crate().transform().setPosition({0, 0.25f, 2});
        steps(20);
        const engine::Vector3 rest = crate().transform().position();
        mage().transform().setPosition({rest.x + c.offset, 3, rest.z});
        // The contact is made up and handed over directly while the mage hangs at a height of 3,
        // so no real collision can add a movement of its own during the three steps.
        engine::Collision contact;
        contact.gameObject = &crate();
        contact.rigidbody = crate().getComponent<engine::Rigidbody>();
        component<ObstaclePush>("PlayerPoint/Player")->onCollisionEnter(contact);
        steps(3);
        const engine::Vector3 at = crate().transform().position();
        // Height is left out of the sum because the shove is meant to be horizontal.
        EXPECT_EQ(std::abs(at.x - rest.x) + std::abs(at.z - rest.z) > 0.01f, c.shoved) << c.offset;
        // Takes the mage away before it can fall onto the crate and disturb the next case.
        mage().transform().setPosition({0, 0, -3});
        steps(20);
    }
}

TEST_F(BoxesTest, ABoxBreaksTheWallsAndIsUsedUpButTheMageBreaksNothing) {
    mage().transform().setPosition({0, 0, -6});
    steps(2);
    EXPECT_TRUE(object("WallA")->activeSelf());
    EXPECT_TRUE(object("NextBreaker")->activeSelf()) << "anything entering shows the next breaker";
    // Hidden again so that the crate's own entry has to show it; otherwise the check further down
    // would pass on the mage's visit.
    object("NextBreaker")->setActive(false);
    mage().transform().setPosition({-5, 0, 0});

    crate().transform().setPosition({0, 0.25f, -6});
    steps(2);
    EXPECT_FALSE(object("WallA")->activeSelf());
    EXPECT_FALSE(object("WallB")->activeSelf());
    EXPECT_TRUE(object("NextBreaker")->activeSelf());
    // Losing the "Box" tag is what marks the crate as used up, and the plate below must then
    // ignore it.
    EXPECT_EQ(crate().tag(), "Untagged");

    // Used up, it presses no plate.
    crate().transform().setPosition({6, 0.25f, 0});
    steps(5);
    EXPECT_FALSE(enabled("Target"));
    EXPECT_FALSE(part<PressButton>("Plate").buttonIsPressed);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The chapters' mage and box: a player holding the stick towards the box (straight at a face, or
// along the diagonal the isometric view gives a key) pushes it.
class BoxPushTest : public MechanismFixture {
protected:
    // The box 1.5 ahead along the direction and `aside` to its left, faces along the world's
    // axes.
    void build(const engine::Vector3& direction, float aside) {
        // For a direction of (0, 0, 1) the cross product with up is (-1, 0, 0), so an aside of 0.5
        // places the box at x = -0.5, z = 1.5.
        const engine::Vector3 left = engine::Vector3::cross(direction, engine::Vector3::up());
        adopt("[" + groundAndControls() + R"(
          {"name": "PlayerPoint", "children": [{"template": "Player"}]},
          {"template": "Box", "position": [)" +
              numbers(direction * 1.5f + left * aside + engine::Vector3(0, 0.4f, 0)) + "]}]");
        steps(30);
    }
    engine::Vector3 mage() { return object("PlayerPoint/Player")->transform().position(); }
    engine::Vector3 box() { return object("Box")->transform().position(); }
};

TEST_F(BoxPushTest, AHeldPushMovesTheBoxSteadilyAtAboutHalfWalkingPace) {
    struct Case {
        const char* name;
        engine::Vector2 stick;
        float aside;
    };
    // The mage's reach beside the box's middle is 0.75 (half the box and its own radius).
    const Case cases[] = {{"at a face", {0, 1}, 0.0f},
                          {"off the face's middle", {0, 1}, 0.5f},
                          {"along the diagonal, at a corner", {0.7071f, 0.7071f}, 0.0f}};
    for (const Case& c : cases) {
        restart();
        const engine::Vector3 direction = engine::Vector3(c.stick.x, 0, c.stick.y).normalized();
        build(direction, c.aside);
        engine::Input::setHeldStick(c.stick);
        // Time to reach the box and settle into the push. It is kept out of the measurement,
        // because the walk up to the box would lower the average.
        seconds(1.5f);
        const engine::Vector3 from = box();
        seconds(2.0f);
        const engine::Vector3 moved = box() - from;
        // Splits the movement into a part along the push and a rest across it. A move of (0.1, 0,
        // 3) while pushing along z gives 3 along, or 1.5 a second, and 0.1 across, which is within
        // both limits.
        const float along = engine::Vector3::dot(moved, direction);
        EXPECT_NEAR(along / 2.0f, 1.5f, 0.3f) << c.name << ": half of 3 units a second";
        EXPECT_LT((moved - direction * along).magnitude(), 0.15f) << c.name << ": along the push";
        // The mage is still behind the box, where it started pushing, not beside it.
        engine::Vector3 gap = box() - mage();
        gap.y = 0.0f;
        const float behind = engine::Vector3::dot(gap, direction);
        EXPECT_GT(behind, 0.4f) << c.name;
        // The sideways distance must stay near its starting value: with an aside of 0.5, between
        // 0.3 and 0.7. A larger one would mean the mage is slipping round the box.
        EXPECT_NEAR((gap - direction * behind).magnitude(), c.aside, 0.2f) << c.name;
        engine::Input::setHeldStick(std::nullopt);
        // The box gets half a second to come to rest; the movement is measured over the half
        // second after that.
        seconds(0.5f);
        const engine::Vector3 left = box();
        seconds(0.5f);
        EXPECT_LT((box() - left).magnitude(), 0.05f) << c.name << ": the box stops when left";
    }
}

}  // namespace
}  // namespace game::testing
