/*
 * A moving platform carries a mage and a crate by making them children of two trigger volumes on
 * it, and these tests measure how well they keep their place. Each test builds the scene twice,
 * with the mage listed before and after the platform, and lets the bodies settle before the mover
 * is enabled. Positions are compared after every step, so a slip or jump that later evens out is
 * still caught.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "game/mechanisms/SimpleTranslateObject.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

// Ground, a kinematic platform at the origin whose mover takes it 4 m along +x, the mage standing
// on it under its respawn point, and a box on it too. The mage's controller moves its body on
// every step, so whether it ticks before or after the platform's mover must not matter: each test
// runs with the mage made after the platform and before it.
class CarryingPlatformTest : public MechanismFixture {
protected:
    // May be called several times in one test, so it starts by restarting the world; pointers
    // taken from an earlier build must not be used afterwards.
    void build(bool mageFirst) {
        restart();
        // The text ends with a comma so that it can be put in at either of two places in the list.
        // Its height of 0.5 is the platform's top: centre 0.25 plus half of the 0.5 thickness.
        const std::string mage =
            R"({"name": "PlayerPoint", "position": [-0.6, 0.5, 0], "children": [{"template": "Player"}]},)";
        // Marker is at the platform's own height, so the ride is purely sideways. The two trigger
        // boxes start at the platform's top and share the same space: Riders takes the mage, Cargo
        // only boxes. The crate's underside starts at 0.55, so it drops 5 cm before it rests.
        adopt("[" + groundAndControls() + (mageFirst ? mage : "") + R"(
          {"name": "Marker", "position": [4, 0.25, 0]},
          {"name": "Platform", "position": [0, 0.25, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [3, 0.5, 3]},
            {"type": "SimpleTranslateObject", "enabled": false, "point": "Marker", "_smoothly": 1}],
           "children": [
            {"name": "Riders", "position": [0, 0.75, 0], "components": [
              {"type": "BoxCollider", "isTrigger": true, "size": [2.8, 1, 2.8]}, {"type": "MakeAChild"}]},
            {"name": "Cargo", "position": [0, 0.75, 0], "components": [
              {"type": "BoxCollider", "isTrigger": true, "size": [2.8, 1, 2.8]},
              {"type": "MakeAChild", "onlyForBoxes": true, "boxParent": "Crates"}]}]},)" +
              (mageFirst ? "" : mage) + R"(
          {"name": "Crates", "children": [
            {"name": "Crate", "tag": "Box", "position": [0.8, 0.8, 0.6], "components": [
              {"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]}
        ])");
        steps(60);  // both settle on the platform
    }
    // Found by tag and not by path, because the mage's path changes whenever it moves between its
    // respawn point and the platform.
    static engine::GameObject* player() { return engine::GameObject::findWithTag("Player"); }
    static std::string parentOf(engine::GameObject* body) {
        // The body must have a parent; in this scene both riders start under one.
        return body->transform().parent()->gameObject()->name();
    }
    engine::Vector3 platform() { return object("Platform")->transform().position(); }
    void ride() {
        component<SimpleTranslateObject>("Platform")->setEnabled(true);
        steps(300);
    }
};

TEST_F(CarryingPlatformTest, APlatformCarriesTheMageAndABoxWithoutSlipping) {
    for (bool mageFirst : {false, true}) {
        build(mageFirst);
        engine::GameObject* crate = engine::GameObject::findWithTag("Box");
        // Both must already be attached, or the offsets measured next would not describe a ride.
        ASSERT_EQ(parentOf(player()), "Riders");
        ASSERT_EQ(parentOf(crate), "Cargo");
        const engine::Vector3 mageOffset = player()->transform().position() - platform();
        const engine::Vector3 crateOffset = crate->transform().position() - platform();

        component<SimpleTranslateObject>("Platform")->setEnabled(true);
        float worstMage = 0.0f;
        float worstCrate = 0.0f;
        // The largest error over all the steps is kept, since comparing only start and end would
        // miss jitter on the way.
        for (int i = 0; i < 300; ++i) {
            steps(1);
            const engine::Vector3 mageNow = player()->transform().position() - platform();
            const engine::Vector3 crateNow = crate->transform().position() - platform();
            worstMage = std::max(worstMage, (mageNow - mageOffset).magnitude());
            worstCrate = std::max(worstCrate, (crateNow - crateOffset).magnitude());
        }
        // Without this a platform that never moved would pass the two checks below. The limit is a
        // little short of the full 4 m.
        EXPECT_GT(platform().x, 3.6f) << "the platform travelled";
        EXPECT_LT(worstMage, 0.02f)
            << "the mage rides without slipping or jitter; made first: " << mageFirst;
        EXPECT_LT(worstCrate, 0.02f) << "and so does the box; mage made first: " << mageFirst;
    }
}

TEST_F(CarryingPlatformTest, TheMageWalksOffBackUnderItsRespawnPointWithoutAJump) {
    for (bool mageFirst : {false, true}) {
        build(mageFirst);
        ride();
        engine::Input::setHeldStick(engine::Vector2{0, 1});
        engine::Vector3 last = player()->transform().position();
        float longestStep = 0.0f;
        // Stops at the step in which the mage returns to its respawn point, or after 100 steps.
        // That step is still measured, which matters because a position wrongly converted between
        // the two parents would show up there as a jump.
        for (int i = 0; i < 100 && parentOf(player()) != "PlayerPoint"; ++i) {
            steps(1);
            longestStep =
                std::max(longestStep, (player()->transform().position() - last).magnitude());
            last = player()->transform().position();
        }
        // A few more steps with the stick held show that the mage stays under its respawn point
        // and is not taken back by the platform.
        steps(5);
        engine::Input::setHeldStick(std::nullopt);
        EXPECT_EQ(parentOf(player()), "PlayerPoint") << "made first: " << mageFirst;
        // The platform is 3 m deep, so its edge lies at z = 1.5.
        EXPECT_GT(player()->transform().position().z, 1.5f) << "walked off the platform's far edge";
        EXPECT_LT(longestStep, 0.1f) << "no jump on stepping off; made first: " << mageFirst;
    }
}

}  // namespace
}  // namespace game::testing
