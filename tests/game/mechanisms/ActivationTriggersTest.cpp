/*
 * Each test writes a small scene as JSON, then switches behaviours on or moves a body through a
 * trigger box, runs a few physics steps and checks which targets changed. Targets are written as
 * "Object#Type", with "[1]" picking the second component of that type, so the order of components
 * in the JSON matters. Effects are read only after stepping, apart from the button script, which
 * is called directly. Where a mechanism may act just once, the test undoes its effect by hand and
 * triggers it again, so that a second action would show.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include "game/mechanisms/ActivateObject.h"
#include "game/mechanisms/DesactivateObject.h"
#include "game/mechanisms/SimpleActiveScript.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

class ActivationTriggersTest : public MechanismFixture {
protected:
    // Looks the relay up by its base type, which works because each object passed here carries a
    // single component. It sets only the flag; the relay acts during a later step, so callers must
    // run steps before checking.
    void relay(const std::string& name, bool on) {
        component<engine::Behaviour>(name)->setEnabled(on);
    }
};

// A relay's list may name any component with an enabled flag, and enabling it is what the
// component's own kind makes of it: a collider takes part in physics, a sound and an effect set to
// play on awake start.
TEST_F(ActivationTriggersTest, ARelayEnablesComponentsOfEveryKindOnce) {
    // The collider is 1 m deep around z = 5, so its near face is at 4.5, well within reach of the
    // 10 m ray cast from the origin. Of the two RotateObjects only the second is listed, which
    // shows that the index is respected.
    adopt(R"([
      {"name": "Parts", "position": [0, 0, 5], "components": [
        {"type": "Animator", "enabled": false}, {"type": "Light", "enabled": false},
        {"type": "AudioSource", "enabled": false, "playOnAwake": true, "clip": "Sfx/Coin"},
        {"type": "BoxCollider", "enabled": false, "size": [4, 4, 1]},
        {"type": "ParticleSystem", "enabled": false, "playOnAwake": true},
        {"type": "RotateObject", "enabled": false}, {"type": "RotateObject", "enabled": false}]},
      {"name": "Relay", "components": [{"type": "MultiSimpleTrigger", "enabled": false, "script": [
        "Parts#Animator", "Parts#Light", "Parts#AudioSource", "Parts#BoxCollider", "Parts#ParticleSystem",
        "Parts#RotateObject[1]"]}]}
    ])");
    steps(1);
    engine::RaycastHit hit;
    // With the collider still off the ray must miss; without this check the later hit would not
    // prove that the relay did anything.
    EXPECT_FALSE(engine::Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));

    relay("Relay", true);
    steps(1);
    const auto parts = object("Parts")->getComponents<engine::Behaviour>();
    // Components come back in the order of the JSON: Animator 0, Light 1, AudioSource 2,
    // BoxCollider 3, ParticleSystem 4, then the RotateObjects at 5 and 6. Index 5 is the one the
    // relay does not list, so it alone stays off.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->enabled(), i != 5) << "component " << i;
    }
    EXPECT_TRUE(component<engine::AudioSource>("Parts")->isPlaying());
    EXPECT_TRUE(component<engine::ParticleSystem>("Parts")->isPlaying());
    EXPECT_TRUE(engine::Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));

    // Everything is turned off by hand so that a second action of the relay would be visible as a
    // part coming back on.
    for (engine::Behaviour* part : parts) {
        part->setEnabled(false);
    }
    relay("Relay", false);
    // The step between off and on lets the world see the relay disabled, so the next call is a
    // real second enabling.
    steps(1);
    relay("Relay", true);
    steps(1);
    for (engine::Behaviour* part : parts) {
        EXPECT_FALSE(part->enabled()) << "a relay acts once in its life";
    }
}

TEST_F(ActivationTriggersTest, TheStartUpRelaysActOnceWhenFirstEnabledOnAnActiveObject) {
    // The first RotateObject starts off and the second starts on, so each relay has a change to
    // make that the other cannot cause. Both relays sit under an inactive parent.
    adopt(R"([
      {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}, {"type": "RotateObject"}]},
      {"name": "Lamp"},
      {"name": "Holder", "active": false, "children": [
        {"name": "On", "components": [{"type": "MultiSimpleTrigger", "enabled": false, "script": ["Target#RotateObject"]}]},
        {"name": "Off", "components": [{"type": "MultiSimpleTriggerOff", "enabled": false,
                                        "script": ["Target#RotateObject[1]"], "objects": ["Lamp"]}]}]}
    ])");
    steps(1);
    relay("Holder/On", true);
    relay("Holder/Off", true);
    steps(3);
    EXPECT_FALSE(enabled("Target", 0)) << "enabled on an inactive object, a relay waits";
    EXPECT_TRUE(enabled("Target", 1));
    EXPECT_TRUE(object("Lamp")->activeSelf());

    // Only the parent changes here. The relays' own flags were set earlier, so becoming active is
    // what sets them off, and one step is enough for both.
    object("Holder")->setActive(true);
    steps(1);
    EXPECT_TRUE(enabled("Target", 0));
    EXPECT_FALSE(enabled("Target", 1));
    EXPECT_FALSE(object("Lamp")->activeSelf());
}

TEST_F(ActivationTriggersTest, ASimpleTriggerFiresForEveryBodyOnEveryEntry) {
    // The trigger script is itself disabled, yet it is expected to react to bodies entering. The
    // zone reaches 1 m from the origin, so the body waiting at x = 10 is clearly outside.
    adopt(R"([
      {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                      {"type": "SimpleTrigger", "enabled": false, "script": "Target"}]},
      )" + body("Thing", "Untagged", {10, 0, 0}) +
          "]");
    steps(1);
    for (const char* tag : {"Box", "Companion", "Player", "Untagged"}) {
        // The tag changes while the body is outside, so the next entry is met with the new tag.
        // Target is switched off again in each round; otherwise the first firing would satisfy all
        // the later checks.
        object("Thing")->setTag(tag);
        component<engine::Behaviour>("Target")->setEnabled(false);
        moveTo("Thing", {0, 0, 0});
        steps(1);
        EXPECT_TRUE(enabled("Target")) << tag;
        // Leaving needs a step of its own, or the next move to the origin would not count as a new
        // entry.
        moveTo("Thing", {10, 0, 0});
        steps(1);
    }
}

TEST_F(ActivationTriggersTest, AnActiveScriptButtonHidesTheCircleAndButtonOnlyWithBoth) {
    struct Case {
        bool script;
        bool circle;
        bool button;
        bool enables;
        bool hides;
    };
    // The rows take away one reference at a time: none, the button, the circle, the script. The
    // last row shows that circle and button stay visible when there is no script to enable, even
    // though both are set.
    const Case cases[] = {
        {true, true, true, true, true},
        {true, true, false, true, false},
        {true, false, true, true, false},
        {false, true, true, false, false},
    };
    adopt(R"([
      {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}]},
      {"name": "Circle"}, {"name": "Btn"},
      {"name": "Station", "components": [{"type": "SimpleActiveScript"}]}
    ])");
    SimpleActiveScript& station = *component<SimpleActiveScript>("Station");
    for (const Case& c : cases) {
        // All three objects are put back first, because the first row hides two of them and
        // enables the third.
        object("Circle")->setActive(true);
        object("Btn")->setActive(true);
        component<engine::Behaviour>("Target")->setEnabled(false);
        station.anyScript = c.script ? component<engine::Behaviour>("Target") : nullptr;
        station.MagicCircle = c.circle ? object("Circle") : nullptr;
        station.Button = c.button ? object("Btn") : nullptr;
        station.ActiveScript();
        EXPECT_EQ(enabled("Target"), c.enables);
        // The objects are looked up by name and not through the station's fields, so one that was
        // left out of a row is checked as well. In the second row the circle is set but must still
        // be showing.
        EXPECT_EQ(!object("Circle")->activeSelf(), c.hides);
        EXPECT_EQ(!object("Btn")->activeSelf(), c.hides);
    }
}

// A plate switching the pair: pressed, ActivateObject shows the bridge and switches its partner
// off; released, DesactivateObject hides it and switches ActivateObject off.
TEST_F(ActivationTriggersTest, TheObjectSwitchPairFollowsAPlate) {
    // Each switch names the other as its script and both start disabled, so nothing happens to the
    // bridge until the plate enables one of them.
    adopt(R"([
      {"name": "Bridge", "active": false},
      {"name": "Switch", "components": [
        {"type": "ActivateObject", "enabled": false, "obj": "Bridge", "script": "Switch#DesactivateObject"},
        {"type": "DesactivateObject", "enabled": false, "obj": "Bridge", "script": "Switch#ActivateObject"}]},
      {"name": "Plate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
        {"type": "PressButton", "anyScriptToActivated": "Switch#ActivateObject",
         "secondScriptToActivated": "Switch#DesactivateObject"}]},
      )" + body("Mage", "Player", {10, 0, 0}) +
          "]");
    steps(1);
    auto& show = *component<ActivateObject>("Switch");
    auto& hide = *component<DesactivateObject>("Switch");
    moveTo("Mage", {0, 0, 0});
    // The effect passes through a chain, from the plate to the enabled switch to the bridge and
    // the partner, so several steps are allowed for it.
    steps(3);
    EXPECT_TRUE(object("Bridge")->activeSelf());
    EXPECT_TRUE(show.enabled());
    EXPECT_FALSE(hide.enabled());
    moveTo("Mage", {10, 0, 0});
    steps(2);
    EXPECT_FALSE(object("Bridge")->activeSelf());
    EXPECT_FALSE(show.enabled());
    EXPECT_TRUE(hide.enabled());

    // Enabled while the bridge already shows, ActivateObject does nothing and leaves its partner
    // on, which hides the bridge on its next step.
    hide.setEnabled(false);
    // Both switches are off at this point, so the bridge stays as set here until they are enabled
    // below.
    object("Bridge")->setActive(true);
    hide.setEnabled(true);
    show.setEnabled(true);
    steps(1);
    EXPECT_TRUE(hide.enabled());
    EXPECT_FALSE(object("Bridge")->activeSelf());
}

TEST_F(ActivationTriggersTest, TheStaffButtonShowsOnlyForTheMage) {
    adopt(R"([
      {"name": "StaffBtn", "active": false},
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                      {"type": "EnableOrDisableBtnStaff", "button": "StaffBtn"}]},
      )" + body("Thing", "Untagged", {10, 0, 0}) +
          "]");
    steps(1);
    for (const char* tag : {"Companion", "Box", "Player"}) {
        object("Thing")->setTag(tag);
        moveTo("Thing", {0, 0, 0});
        steps(1);
        // The tag is turned into a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(object("StaffBtn")->activeSelf(), std::string(tag) == "Player") << tag;
        moveTo("Thing", {10, 0, 0});
        steps(1);
        // Leaving hides the button again after the mage's visit; for the other tags it simply must
        // not appear late.
        EXPECT_FALSE(object("StaffBtn")->activeSelf()) << tag;
    }
}

// Opening a portal turns its solid door into a trigger volume that bodies pass into, and shows
// its first child; only the first enabling does so.
TEST_F(ActivationTriggersTest, APortalOpensOnce) {
    // The SimpleTrigger on the portal serves as a probe: it can report a body entering only once
    // the collider has become a trigger. Frame is a second hidden child, there to show that
    // opening leaves it alone.
    adopt(R"([
      {"name": "Portal", "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
                                        {"type": "ActivatePortal", "enabled": false},
                                        {"type": "SimpleTrigger", "script": "Lamp#RotateObject"}],
       "children": [{"name": "Glow", "active": false}, {"name": "Frame", "active": false}]},
      {"name": "Lamp", "components": [{"type": "RotateObject", "enabled": false}]},
      )" + body("Thing", "Player", {10, 0, 0}) +
          "]");
    steps(1);
    // Index 1 is the ActivatePortal, after the collider at 0. Asking for the first Behaviour would
    // give the collider instead.
    engine::Behaviour* opener = object("Portal")->getComponents<engine::Behaviour>()[1];
    opener->setEnabled(true);
    steps(1);
    EXPECT_TRUE(component<engine::BoxCollider>("Portal")->isTrigger());
    EXPECT_TRUE(object("Portal/Glow")->activeSelf());
    EXPECT_FALSE(object("Portal/Frame")->activeSelf());
    moveTo("Thing", {0, 0, 0});
    steps(1);
    EXPECT_TRUE(enabled("Lamp")) << "a body inside the open portal is seen entering";

    // The portal is closed by hand, so if the second enabling acted, the collider and Glow would
    // both change back.
    component<engine::BoxCollider>("Portal")->setIsTrigger(false);
    object("Portal/Glow")->setActive(false);
    opener->setEnabled(false);
    steps(1);
    opener->setEnabled(true);
    steps(1);
    EXPECT_FALSE(component<engine::BoxCollider>("Portal")->isTrigger());
    EXPECT_FALSE(object("Portal/Glow")->activeSelf());
}

}  // namespace
}  // namespace game::testing
