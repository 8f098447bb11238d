/*
 * Plays short text scripts against the character scene and checks that the commands for walking,
 * pushing and waiting reach their goal or fail with the right message. Each test places named
 * objects, hands script lines to play() and compares the result: no value when the script ran to
 * its end, otherwise the text of the first failure. play() moves the script and the world on
 * together, frame by frame, on the clock elapsed_, which runs on from one script to the next
 * within a test.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

#include "game/GameScriptCommands.h"
#include "game/characters/Teleport.h"
#include "game/mechanisms/ObstaclePush.h"

#include "tests/game/characters/CharacterFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Scripts steer the character under control with the stick only, towards objects by name.
engine::ScriptCommands gameCommands() {
    engine::ScriptCommands commands;
    addGameScriptCommands(commands);
    return commands;
}

class ScriptSteeringTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        // This frame is not added to elapsed_, so a test's first script still starts at time 0.
        frames(1, kFrame);
    }
    // Plays a script to its end or its first failure, at most `limit` seconds.
    std::optional<std::string> play(const std::string& text, float limit = 30.0f) {
        std::string error;
        std::optional<engine::InputScript> script =
            engine::InputScript::parse(text, "s.txt", commands, error);
        // A script that does not parse comes back the same way as one that fails while running, so
        // tests compare both kinds of message alike.
        if (!script) {
            return error;
        }
        engine::ScriptPlayer player(std::move(*script));
        // The player gets the function, not a character, so it can ask again after a script has
        // switched control to the other one.
        player.setCharacterUnderControl(&MovementController::characterUnderControl);
        // The limit counts frames from this call, while elapsed_ keeps the time of earlier scripts
        // in the same test.
        for (int frame = 0; frame * kFrame < limit; ++frame) {
            // Due lines run before the frame, so that frame already simulates the input they set;
            // a script that is finished at once costs no frame.
            if (std::optional<std::string> failure = player.runDue(elapsed_)) {
                return failure;
            }
            if (player.finished()) {
                return std::nullopt;
            }
            frames(1, kFrame);
            elapsed_ += kFrame;
        }
        return "the script did not finish";
    }
    static engine::GameObject& marker(const std::string& name, const Vector3& at) {
        engine::GameObject* made = engine::World::current().createObject(name);
        made->transform().setPosition(at);
        return *made;
    }
    static float groundDistance(const std::string& character, const std::string& target) {
        Vector3 gap =
            object(target).transform().position() - object(character).transform().position();
        // Height is dropped: a crate whose centre is 0.3 m up can still be at distance 0 from a
        // goal on the ground.
        gap.y = 0.0f;
        return gap.magnitude();
    }

    // Must grow by the same kFrame as the world, or timed lines and timeouts would drift from the
    // simulation.
    double elapsed_ = 0.0;
    engine::ScriptCommands commands = gameCommands();
};

TEST_F(ScriptSteeringTest, WalkToReachesATargetInAnyDirectionAndLetsGoOfTheStick) {
    // The mage is not put back between rounds, so each walk starts where the last one ended: from
    // near (4, -6) to (-1, 0.2) is about 8 m.
    const Vector3 targets[] = {{0, 0, 6}, {-5, 0, -3}, {4, 0, -6}, {-1, 0, 0.2f}, {7, 0, 7}};
    for (const Vector3& at : targets) {
        marker("Goal", at);
        // The wait leaves time to coast after the stick is let go, so the distance is taken where
        // the mage ends up.
        ASSERT_EQ(play("walk-to Goal\nwait 0.5\n"), std::nullopt) << at.x << ", " << at.z;
        EXPECT_LT(groundDistance("Player", "Goal"), 0.7f) << at.x << ", " << at.z;
        EXPECT_FALSE(engine::Input::heldStick().has_value());
        // The next round makes another "Goal", and both the script and object() look it up by
        // name.
        engine::World::current().destroyImmediate(object("Goal"));
    }
}

TEST_F(ScriptSteeringTest, WalkToMovesWhicheverCharacterIsUnderControl) {
    marker("Goal", {10, 0, 5});
    const Vector3 mageBefore = object("Player").transform().position();
    ASSERT_EQ(play("click SwitcherController\nwalk-to within 1 Goal\n"), std::nullopt);
    EXPECT_LT(groundDistance("Companion", "Goal"), 1.0f);
    EXPECT_LT((object("Player").transform().position() - mageBefore).magnitude(), 0.05f);
}

// Wherever the mage starts (behind the box, beside it, on the far side), it goes round the box
// and shoves it along the line to the target.
TEST_F(ScriptSteeringTest, PushShovesABoxOntoATargetFromAnySide) {
    object("Player").addComponent<ObstaclePush>()->forceMagnitude = 2.0f;
    // The push runs from (0, 2) towards (-3, 5) in x and z. The first start is behind the box, the
    // second to its side, and the third on the far side, where walking straight at the box would
    // shove it away from the goal.
    const Vector3 starts[] = {{0, 1, -2}, {2, 1, 2}, {0, 1, 6}};
    for (const Vector3& start : starts) {
        engine::GameObject* crate = engine::World::current().createObject("Crate");
        crate->setTag("Box");
        crate->transform().setPosition({0, 0.3f, 2});
        crate->addComponent<engine::Rigidbody>()->setMass(2.0f);
        crate->addComponent<engine::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
        marker("Goal", {-3, 0, 5});
        object("Player").transform().setPosition(start);
        frames(5, kFrame);
        ASSERT_EQ(play("push within 0.6 Crate onto Goal\n"), std::nullopt)
            << start.x << ", " << start.z;
        EXPECT_LT(groundDistance("Crate", "Goal"), 0.6f);
        engine::World::current().destroyImmediate(*crate);
        engine::World::current().destroyImmediate(object("Goal"));
    }
}

// Walking into a portal is getting there: the walk ends where the portal sent the character,
// instead of heading back towards the portal from the other one.
TEST_F(ScriptSteeringTest, WalkToEndsWhenAPortalCarriesTheCharacterAway) {
    engine::GameObject& far = marker("PointB", {20, 0, 0});
    engine::GameObject& portal = marker("PointA", {0, 0, 4});
    auto* volume = portal.addComponent<engine::BoxCollider>();
    volume->setIsTrigger(true);
    // Centred at z = 4, the trigger begins at z = 3.3, 0.7 m before PointA. The walk asks for 0.3
    // m, so the portal takes the mage before that reach is met.
    volume->setSize({1.4f, 2, 1.4f});
    volume->setCenter({0, 1, 0});
    auto* teleport = portal.addComponent<Teleport>();
    teleport->pointA = &portal;
    teleport->pointB = &far;
    frames(1, kFrame);
    ASSERT_EQ(play("timeout 5\nwalk-to within 0.3 PointA\n"), std::nullopt);
    EXPECT_LT(groundDistance("Player", "PointB"), 1.0f);
    EXPECT_FALSE(engine::Input::heldStick().has_value());
}

TEST_F(ScriptSteeringTest, AGoalOutOfReachFailsWithTheLineAfterItsTimeout) {
    marker("Goal", {0, 0, 20});
    const std::optional<std::string> failure = play("# far\ntimeout 1.5\nwalk-to Goal\n");
    ASSERT_TRUE(failure.has_value());
    // Only the start is compared, because the rest tells where the character had got to.
    EXPECT_EQ(failure->rfind("s.txt:3: walk-to Goal: not done after 1.5 s (the character is ", 0),
              0u)
        << *failure;
    EXPECT_FALSE(engine::Input::heldStick().has_value()) << "a failed walk lets go of the stick";
    EXPECT_EQ(play("walk-to Nowhere\n"),
              "s.txt:1: walk-to Nowhere: no active object named \"Nowhere\"");
}

// Each wait holds the script until its condition, and a line with a time then waits for it too.
TEST_F(ScriptSteeringTest, WaitsHoldTheScriptUntilTheirConditionHolds) {
    object("PlayerInterface/CompanionFaceCam").setActive(false);
    marker("Goal", {0, 0, 3});
    // Adjacent literals join, so "at 2 expect-active Goal true" is a single script line.
    EXPECT_EQ(play("joystick 0 1\nwait 0.4\njoystick 0 0\nwait-until still Player\nat 2 "
                   "expect-active Goal true\n"
                   "wait-until active Goal\nwait-until inactive CompanionFaceCam\n"
                   "wait-until inactive PlayerInterface/CompanionFaceCam\n"
                   "wait-until active PlayerInterface/SwitcherController\nwait-until scene "
                   "Characters\n"),
              std::nullopt);
    // The small tolerance allows for rounding from adding kFrame many times.
    EXPECT_GE(elapsed_, 2.0 - 1e-6) << "the line at 2 waited for its time";
    // Logged before the script starts: the wait accepts a line that is already there.
    engine::Log::info("opened");
    EXPECT_EQ(play("wait-until log opened\n"), std::nullopt);
    const std::optional<std::string> failure =
        play("timeout 0.5\nwait-until active CompanionFaceCam\n");
    EXPECT_EQ(failure, "s.txt:2: wait-until active CompanionFaceCam: not done after 0.5 s");
    EXPECT_EQ(play("timeout 0.5\nwait-until active PlayerInterface/CompanionFaceCam\n"),
              "s.txt:2: wait-until active PlayerInterface/CompanionFaceCam: not done after 0.5 s");
}

// wait-near holds the script until one object is within reach of another on the ground.
TEST_F(ScriptSteeringTest, WaitNearHoldsTheScriptUntilTheObjectIsWithinReach) {
    const Vector3 feet = object("Player").transform().position();
    // 4 m up but only about 0.36 m away along the ground, so the default reach is met.
    marker("Beside", feet + Vector3(0.3f, 4.0f, 0.2f));
    marker("Far", feet + Vector3(0, 0, 3));
    EXPECT_EQ(play("wait-near Beside to Player\nwait-near within 3.1 Far to Player\n"),
              std::nullopt);
    EXPECT_EQ(play("timeout 0.5\nwait-near within 2 Far to Player\n"),
              "s.txt:2: wait-near within 2 Far to Player: not done after 0.5 s (Far is 3.00 m "
              "away, within 2.00 m was asked)");
    EXPECT_EQ(play("wait-near Far to Nowhere\n"),
              "s.txt:1: wait-near Far to Nowhere: no active object named \"Nowhere\"");
    EXPECT_EQ(play("wait-near Far Player\n"),
              "s.txt:1: expects \"wait-near [within R] MOVING to PLACE\"");
}

}  // namespace
}  // namespace game::testing
