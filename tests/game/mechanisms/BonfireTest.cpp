/*
 * The tests drive the item counters and the bonfire through the text of two labels, which is where
 * the counts of branches and stones are kept. Items dropped beside the mage raise a count; walking
 * into the bonfire's trigger reads both counts and decides whether the button appears. Lighting
 * reads them again, then enables the target, spawns the fire and takes the items off the labels.
 * Characters are placed directly and the world is stepped, so that the collisions and triggers are
 * seen before each check.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"

#include "game/mechanisms/ActiveBonfire.h"
#include "game/mechanisms/ItemCounter.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

// The mage at the origin and the bird beside it; a bonfire at z = 6 whose button is bound to
// lighting it, which should enable Target and spawn the fire at the bonfire's spot; the item
// counters on the interface.
class BonfireTest : public MechanismFixture {
protected:
    // The fire is a template and not an object of the scene, so no fire exists until one is
    // spawned. Spot lies apart from the bonfire, at z = 7 and not 6, which lets a test tell at
    // which of the two the fire appeared.
    void SetUp() override {
        MechanismFixture::SetUp();
        adoptScene(
            R"({"templates": {"Fire": {"active": false, "components": [{"type": "Light"}]}}, "objects": [
          )" +
            groundAndControls() + R"(
          {"name": "Puzzles Audio Manager", "components": [{"type": "AudioSource"}]},
          {"name": "BranchTxt", "components": [{"type": "TextLabel", "text": "Branch: 0"}]},
          {"name": "StoneTxt", "components": [{"type": "TextLabel", "text": "Stone: 0"}]},
          {"name": "BonfireBtn", "active": false, "components": [{"type": "Button", "onClick": [
            {"target": "Bonfire#ActiveBonfire", "method": "activeBonfireMethod"}]}]},
          {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}]},
          {"name": "Spot", "position": [0, 0.2, 7]},
          {"name": "Bonfire", "position": [0, 0.5, 6], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [3, 1, 3]},
            {"type": "ActiveBonfire", "button": "BonfireBtn", "firePrefab": "Fire", "bonfire": "Spot",
             "script": "Target", "fireAudioClip": "Sfx/Fire"}]},
          {"name": "PlayerPoint", "children": [{"template": "Player"}]},
          {"name": "CompanionPoint", "position": [3, 0, 0], "children": [{"template": "Companion"}]}
        ]})");
        steps(5);
    }
    void label(const char* name, const std::string& text) {
        component<engine::TextLabel>(name)->setText(text);
    }
    std::string label(const char* name) const { return component<engine::TextLabel>(name)->text(); }
    engine::GameObject& mage() { return *object("PlayerPoint/Player"); }
    // An item lying where the mage is about to bump into it.
    engine::GameObject* drop(const char* tag) {
        engine::GameObject* item = world->createObject(tag);
        item->setTag(tag);
        // The item is placed relative to where the mage stands now, 0.45 m to its side and
        // slightly raised, so the mage has to be moved before calling this. The collider is added
        // last and so first exists at the final position.
        item->transform().setPosition(mage().transform().position() +
                                      engine::Vector3{0.45f, 0.3f, 0});
        item->addComponent<engine::BoxCollider>();
        return item;
    }
    // Despite the name the character is put at the point at once, without walking there; two steps
    // then let the triggers notice it.
    void walkInto(const char* character, const engine::Vector3& at) {
        object(character)->transform().setPosition(at);
        steps(2);
    }
    bool buttonShown() { return object("BonfireBtn")->activeSelf(); }
};

TEST_F(BonfireTest, BumpingIntoItemsCountsThemOnTheLabels) {
    // A Ref turns false once its object is destroyed, so it can be tested after the pick-up, when
    // a plain pointer would dangle.
    engine::Ref<engine::GameObject> branch = drop("Branch");
    steps(2);
    EXPECT_EQ(label("BranchTxt"), "Branch: 1");
    EXPECT_FALSE(branch) << "the branch is picked up";
    // The stone is dropped at a fresh spot, since drop() follows the mage.
    mage().transform().setPosition({-4, 0, 0});
    steps(2);
    engine::Ref<engine::GameObject> stone = drop("Stone");
    steps(2);
    EXPECT_EQ(label("StoneTxt"), "Stone: 1");
    EXPECT_EQ(label("BranchTxt"), "Branch: 1");
    EXPECT_FALSE(stone);
}

// A count that does not read as a number leaves its label as it was and the item where it lies.
TEST_F(BonfireTest, ALabelThatIsNotANumberPicksNothingUp) {
    // In turn: nothing after the blank, a letter, a fraction, two blanks, no blank, and an empty
    // label. The two blanks matter because the second one does not get skipped to reach the 1.
    for (const char* text :
         {"Branch: ", "Branch: x", "Branch: 1.5", "Branch:  1", "Branch:1", ""}) {
        label("BranchTxt", text);
        engine::Ref<engine::GameObject> branch = drop("Branch");
        steps(2);
        EXPECT_EQ(label("BranchTxt"), text);
        EXPECT_TRUE(branch) << text;
        // The item is still lying there, so it is removed by hand; otherwise the next round would
        // begin with two of them beside the mage.
        engine::World::current().destroyImmediate(*branch);
        steps(2);
    }
}

// Which label texts show the button to the mage and let it light the fire: exactly one of each,
// read from the text after the first blank, trimmed.
TEST_F(BonfireTest, OnlyOneBranchAndOneStoneLightTheFire) {
    struct Case {
        const char* branch;
        const char* stone;
        bool lights;
    };
    // The rows fail for a missing stone, a branch too many, a doubled blank and a letter; the last
    // passes because a trailing newline and blank are trimmed. The passing row has to stay last:
    // lighting enables Target and deactivates the bonfire, and the loop resets neither.
    const Case cases[] = {
        {"Branch: 1", "Stone: 0", false},   {"Branch: 2", "Stone: 1", false},
        {"Branch:  1", "Stone: 1", false},  {"Branch: x", "Stone: 1", false},
        {"Branch: 1\n", "Stone: 1 ", true},
    };
    for (const Case& c : cases) {
        label("BranchTxt", c.branch);
        label("StoneTxt", c.stone);
        // The trigger covers z from 4.5 to 7.5, so z = 6 is its middle and the origin is outside.
        walkInto("PlayerPoint/Player", {0, 0, 6});
        EXPECT_EQ(buttonShown(), c.lights) << c.branch << "/" << c.stone;
        // Called directly and not through the button, so that lighting is shown to check the
        // counts itself even when the button is hidden.
        component<ActiveBonfire>("Bonfire")->activeBonfireMethod();
        EXPECT_EQ(enabled("Target"), c.lights) << c.branch << "/" << c.stone;
        walkInto("PlayerPoint/Player", {0, 0, 0});
        EXPECT_FALSE(buttonShown());
    }
}

TEST_F(BonfireTest, TheBirdNeverSeesTheButton) {
    label("BranchTxt", "Branch: 1");
    label("StoneTxt", "Stone: 1");
    // The labels would satisfy the mage's check, so only the character that enters can be what
    // keeps the button hidden.
    walkInto("CompanionPoint/Companion", {0, 0, 6});
    EXPECT_FALSE(buttonShown());
}

TEST_F(BonfireTest, LightingSpawnsTheFireStartsTheMechanismAndUsesTheItemsUp) {
    label("BranchTxt", "Branch: 1");
    label("StoneTxt", "Stone: 1");
    walkInto("PlayerPoint/Player", {0, 0, 6});
    ASSERT_TRUE(buttonShown());
    auto& shared = *component<engine::AudioSource>("Puzzles Audio Manager");
    EXPECT_FLOAT_EQ(shared.volume(), ActiveBonfire::kPuzzleVolume);
    // The click goes through the binding in the scene to activeBonfireMethod, so the wiring is
    // covered too.
    ASSERT_TRUE(component<engine::Button>("BonfireBtn")->click());
    steps(1);

    EXPECT_TRUE(enabled("Target"));
    // A spawned copy carries the template's name with "(Clone)" added.
    engine::GameObject* fire = engine::GameObject::find("Fire(Clone)");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->transform().position() == engine::Vector3(0, 0.2f, 7));
    // The sound is counted on the shared source, which is on an object of its own; the bonfire is
    // inactive by now.
    EXPECT_EQ(shared.oneShotsStarted(), 1u);
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(object("Bonfire")->activeSelf()) << "a lit bonfire cannot be lit again";
    EXPECT_EQ(label("BranchTxt"), "Branch: 0");
    EXPECT_EQ(label("StoneTxt"), "Stone: 0");
}

}  // namespace
}  // namespace game::testing
