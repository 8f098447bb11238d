/*
 * Drives the hub chapter from its gem settings to the end of the final cutscene. When the scene
 * opens, the controller reads the three gem settings, closes the portals that are done and lights
 * their displays. A body in the last trigger then makes it reset the gems and enable the cutscene,
 * which works through a fixed timetable and ends by loading the menu. The gems must be set before
 * the scene opens, because the controller goes on working from what it read then. Time passes only
 * through steps and seconds, in frames of 0.02 s.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"

#include "game/mechanisms/EnableGemAnimatorParticle.h"
#include "game/story/DoFinalCutscene.h"
#include "game/story/FinalChapterController.h"

#include "tests/game/story/StoryFixture.h"

namespace game::testing {
namespace {

// A gem display NAME with its glow as first child, switched off as the hub places it.
std::string display(const std::string& name) {
    // The animator, the effect component and the glow all start off, so finding them on in a test
    // proves that the controller did it.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Animator", "enabled": false}, {"type": "EnableGemAnimatorParticle", "enabled": false}], "children": [{"name": "Glow", "active": false}]})";
}
// A portal NAME with a box volume and its open look as first child.
std::string portal(const std::string& name, float x) {
    // The order of the children matters: the first is the open look that gets hidden, and the
    // frame after it must stay visible.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 20], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}], "children": [{"name": "Open"}, {"name": "Frame"}]})";
}

// The hub as the game wires it, without the characters: the portal to chapter 31 is the exit
// "SceneChange"; the cutscene sits disabled and has the objects it looks up.
std::string hubScene() {
    // The raw strings need a delimiter of their own, because names such as "Player(Clone)" contain
    // a closing bracket followed by a quote, which would end a plain raw string.
    return R"js({"templates": {"Aura": {"name": "Aura"}, "Poof": {"name": "Poof"},
                             "Bunny": {"name": "Bunny"}, "Prince": {"name": "Prince"}},
      "objects": [)js" +
           portal("SceneChange", 0) + "," + portal("Portal32", 5) + "," + portal("Portal33", 10) +
           "," + display("Gem31") + "," + display("Gem32") + "," + display("Gem33") + R"js(,
      {"name": "DialogTrigger", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}]},
      {"name": "Hub", "components": [{"type": "FinalChapterController", "portalChapter31": "SceneChange",
        "portalChapter32": "Portal32", "portalChapter33": "Portal33", "gemsToActive": ["Gem31", "Gem32", "Gem33"]}]},
      {"name": "LastTrigger", "position": [0, 0, -20], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
        {"type": "ExecuteLastScene", "finalChapterController": "Hub#FinalChapterController"}]},
      {"name": "Cutscene", "components": [{"type": "DoFinalCutscene", "enabled": false, "_finalCutsceneCamera": "CutsceneCamera",
        "magicAuraVfxPrefab": "Aura", "poofTransformationPrefab": "Poof", "bunnyPrefab": "Bunny", "princePrefab": "Prince",
        "finalCutsceneCanvas": "Overlay", "continueTxt": "Overlay/Continue#TextLabel", "loadScreenCanvas": "LoadScreen"}]},
      {"name": "CameraPivot"}, {"name": "CutsceneCamera", "active": false},
      {"name": "Player(Clone)", "position": [1, 0, -30]}, {"name": "Companion(Clone)", "position": [2, 0, -30]},
      {"name": "PlayerFinalRespawn", "position": [3, 0, 4], "rotation": [0, 90, 0]},
      {"name": "CompanionFinalRespawn", "position": [4, 0, 4], "rotation": [0, 180, 0]},
      {"name": "PlayerInterface", "children": [{"name": "SwitcherController"}, {"name": "Face"}, {"name": "CompanionJumpBtn"},
        {"name": "Coin"}, {"name": "CoinsValue"}, {"name": "MenuBtn"}, {"name": "Floating Joystick"}]},
      {"name": "Overlay", "active": false, "children": [{"name": "Continue", "active": false, "components": [{"type": "TextLabel"}]}]},
      {"name": "LoadScreen", "active": false},
      )js" +
           StoryFixture::body("Crate", "Box", -5.0f) + "]}";
}

class HubTest : public StoryFixture {
protected:
    std::map<std::string, std::string> scenesToWrite() const override {
        // The cutscene ends by loading "Menu", so an empty scene of that name has to exist for the
        // load to succeed.
        return {{"Chapter 30", hubScene()}, {"Menu", R"({"objects": []})"}};
    }
    void openHub(bool won31, bool won32, bool won33) {
        // Settings first, then the scene, then one step so that the components have started before
        // anything is checked.
        setGems(won31, won32, won33);
        openScene("Chapter 30");
        steps(1);
    }
    bool volumeOn(const std::string& path) const {
        return part<engine::BoxCollider>(path).enabled();
    }
    bool lit(const std::string& display) const {
        // Both parts are needed: the effect component switched on and its glow visible in the
        // hierarchy.
        return part<EnableGemAnimatorParticle>(display).enabled() && shown(display + "/Glow");
    }
    DoFinalCutscene& cutscene() const { return part<DoFinalCutscene>("Cutscene"); }
    // Has to match the logged text to the letter, since logged() compares whole lines.
    static constexpr const char* kDoneLine =
        "Todas as joias estão ativas, Executando alguma coisa.";
};

TEST_F(HubTest, EachWonGemClosesItsPortalAndLightsItsDisplay) {
    for (int won = 0; won < 8; ++won) {
        // One bit per gem, so the eight rounds cover each combination. With 5, for example,
        // portals 31 and 33 are closed and 32 stays open.
        const bool w31 = won & 1, w32 = won & 2, w33 = won & 4;
        SCOPED_TRACE("gems " + std::to_string(won));
        openHub(w31, w32, w33);
        // A closed portal loses both its open look and its volume. Hiding the look alone would
        // leave an invisible exit that still takes the player away.
        EXPECT_EQ(shown("SceneChange/Open"), !w31);
        EXPECT_EQ(volumeOn("SceneChange"), !w31) << "chapter 31's portal is the hub's exit";
        EXPECT_EQ(shown("Portal32/Open"), !w32);
        EXPECT_EQ(volumeOn("Portal32"), !w32);
        EXPECT_EQ(shown("Portal33/Open"), !w33);
        EXPECT_EQ(volumeOn("Portal33"), !w33);
        EXPECT_TRUE(shown("Portal33/Frame"));
        EXPECT_EQ(lit("Gem31"), w31);
        EXPECT_EQ(lit("Gem32"), w32);
        EXPECT_EQ(lit("Gem33"), w33);
        EXPECT_EQ(shown("DialogTrigger"), won == 0) << "any gem silences the hub's own dialogue";
        EXPECT_EQ(engine::Settings::getString("GemChapter31Status"), w31 ? "enabled" : "disabled")
            << "the hub records nothing itself";
    }
    // The loop ended with all gems won, so the different capitals are the one thing that can keep
    // this portal open.
    engine::Settings::setString("GemChapter32Status", "ENABLED");
    openScene("Chapter 30");
    steps(1);
    EXPECT_TRUE(shown("Portal32/Open")) << "only the exact text counts";
}

TEST_F(HubTest, TheLastTriggerStartsTheEndingOnlyWithAllThreeGems) {
    openHub(true, true, false);
    // Set directly because the trigger lies at z = -20, and moveTo would put the crate at z = 0.
    object("Crate")->transform().setPosition({0, 0, -20});
    steps(2);
    EXPECT_EQ(logged(kDoneLine), 0);
    EXPECT_FALSE(cutscene().enabled());
    // A refused ending must leave the won gems as they are, or the player would lose progress by
    // walking in too early.
    EXPECT_EQ(engine::Settings::getString("GemChapter31Status"), "enabled");

    // Opening the scene again puts the crate back at its starting place, so it has to be moved
    // into the volume once more.
    openHub(true, true, true);
    object("Crate")->transform().setPosition({0, 0, -20});
    steps(2);
    EXPECT_EQ(logged(kDoneLine), 1) << "any body will do";
    // The ending uses up the gems: all three keys go back to "disabled", and the hub's own
    // dialogue trigger, hidden while gems were won, returns.
    for (const std::string_view key : FinalChapterController::kGemKeys) {
        EXPECT_EQ(engine::Settings::getString(key), "disabled") << key;
    }
    EXPECT_TRUE(shown("DialogTrigger"));
    EXPECT_TRUE(cutscene().enabled());
    EXPECT_TRUE(shown("Overlay")) << "the cutscene began";

    // A second call runs again from the snapshot, but the cutscene starts only once.
    shown("Overlay");
    // Hides what the cutscene showed when it began, so that a second start would be seen by the
    // overlay coming back.
    object("Overlay")->setActive(false);
    // The settings now say "disabled" for all gems, yet the call still passes its check, which
    // shows that it does not read them again.
    part<FinalChapterController>("Hub").DoSomething();
    steps(1);
    EXPECT_EQ(logged(kDoneLine), 2);
    EXPECT_FALSE(shown("Overlay")) << "the cutscene did not start again";
}

TEST_F(HubTest, TheCutsceneKeepsItsTimetable) {
    openHub(true, true, true);
    // Called directly, without a body in the trigger, so the clock starts at a known step.
    part<FinalChapterController>("Hub").DoSomething();
    // Counting by name, unlike a lookup of one object, can show that a clone does not exist yet
    // and that it was not made twice.
    auto count = [this](const char* name) {
        int found = 0;
        world->forEachObject([&](engine::GameObject& o) { found += o.name() == name ? 1 : 0; });
        return found;
    };
    // Seconds from the enable to just before and just after each moment.
    seconds(5.9f);
    EXPECT_TRUE(shown("PlayerInterface/MenuBtn"));
    EXPECT_EQ(object("Player(Clone)")->transform().position().z, -30.0f);
    // Takes the clock from 5.9 to 6.1 s, across the first moment at 6 s. The later waits are
    // written as differences between such points, so the total stays easy to follow.
    seconds(0.2f);
    for (const char* hidden :
         {"CameraPivot", "PlayerInterface/SwitcherController", "PlayerInterface/CompanionJumpBtn",
          "PlayerInterface/Coin", "PlayerInterface/CoinsValue", "PlayerInterface/MenuBtn",
          "PlayerInterface/Floating Joystick"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    // The interface itself stays active and its parts are hidden one by one; hiding the parent
    // would take along the children that are not in the list.
    EXPECT_TRUE(shown("PlayerInterface"));
    EXPECT_TRUE(shown("CutsceneCamera"));
    // 3 and 4 are the x positions of the two respawn points, so both characters have been moved to
    // their marks.
    EXPECT_EQ(object("Player(Clone)")->transform().position().x, 3.0f);
    EXPECT_EQ(object("Companion(Clone)")->transform().position().x, 4.0f);

    // From 6.1 to 77.9 s, just before the bird changes at 78 s. The aura is already there, but the
    // bird is still visible and no prince exists.
    seconds(77.9f - 6.1f);
    EXPECT_EQ(count("Aura(Clone)"), 1) << "the bird's aura, from 74 s";
    EXPECT_TRUE(shown("Companion(Clone)"));
    EXPECT_EQ(count("Prince(Clone)"), 0);
    seconds(0.2f);
    // The change happens as one: the bird is hidden, the prince and the puff appear, and the aura
    // is gone. The prince stands at x = 4, the bird's mark.
    EXPECT_FALSE(shown("Companion(Clone)"));
    EXPECT_EQ(count("Prince(Clone)"), 1);
    EXPECT_EQ(count("Poof(Clone)"), 1);
    EXPECT_EQ(count("Aura(Clone)"), 0);
    EXPECT_EQ(object("Prince(Clone)")->transform().position().x, 4.0f);

    // On to 93.9 s, before the player's own change at 94 s. The bunny takes the player's mark at x
    // = 3.
    seconds(93.9f - 78.1f);
    EXPECT_EQ(count("Bunny(Clone)"), 0);
    seconds(0.2f);
    EXPECT_FALSE(shown("Player(Clone)"));
    EXPECT_EQ(count("Bunny(Clone)"), 1);
    EXPECT_EQ(object("Bunny(Clone)")->transform().position().x, 3.0f);

    // The continue text comes at 130 s, well after the last change, and stands for 10 s before the
    // load screen.
    seconds(129.9f - 94.1f);
    EXPECT_FALSE(shown("Overlay/Continue"));
    seconds(0.2f);
    EXPECT_TRUE(shown("Overlay/Continue"));

    seconds(139.9f - 130.1f);
    EXPECT_FALSE(shown("LoadScreen"));
    EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "Chapter 30");
    seconds(0.2f);
    // The load begins at 140 s but needs some frames to finish, so the scene's name is read after
    // ten more.
    steps(10);
    EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "Menu");
}

}  // namespace
}  // namespace game::testing
