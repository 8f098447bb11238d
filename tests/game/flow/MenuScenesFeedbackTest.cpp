/*
 * Checks that the store, the chapter select and the second tutorial answer the player's input: a
 * refused press gives a message or a movement, Escape returns to the menu, and the hop's hint
 * follows the bird's control. Each test calls open first, which writes a save and then loads the
 * scene, so the scene starts from known coins and a single unlocked chapter. After that, input
 * goes in through buttons, keys or the switcher, and the tests advance frames wherever the effect
 * needs time to show.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/UiRect.h"

#include "game/characters/SwitchMovementController.h"
#include "game/core/SaveSystem.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// The game's own store, chapter select and first chapters: every press answers, Escape goes back,
// and a control is explained where it is first needed.
class MenuScenesFeedbackTest : public GameWorldFixture {
protected:
    // The save comes before the load, so the scene finds it when it starts. Coins are the only
    // part a test chooses; the rest is one chapter, one skin, the intro done and English, the
    // language of the texts compared below.
    void open(const std::string& scene, std::int64_t coins) {
        ASSERT_TRUE(
            SaveSystem::SaveGame({"Tutorial 01"}, coins, "skin01", {"skin01"}, false, "en"));
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow(scene);
        ASSERT_FALSE(error.has_value()) << error->text();
        frames(2);
    }
    const std::string& activeScene() const {
        return engine::SceneManager::current().activeSceneName();
    }
};

TEST_F(MenuScenesFeedbackTest, EscapeLeavesTheStoreAndTheChapterSelectForTheMenu) {
    for (const char* scene : {"Companion Store", "SelectStage"}) {
        open(scene, 0);
        ASSERT_EQ(activeScene(), scene);
        EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape)) << scene;
        // The change of scene is not immediate, so a few frames pass before the active scene is
        // read.
        frames(3);
        EXPECT_EQ(activeScene(), "Menu") << scene;
    }
}

TEST_F(MenuScenesFeedbackTest, BuyWithoutEnoughCoinsSaysSoAndAsksNothing) {
    open("Companion Store", 4);
    const std::string buy = "StoreCanvas/Items/skin02/BuyBtn-skin02";
    ASSERT_TRUE(component<engine::Button>(buy)->click());
    // The purchase stops before the confirmation: with 4 coins the player is told why and is not
    // asked to confirm something that cannot be bought.
    EXPECT_FALSE(object("StoreCanvas/ConfirmationWindow")->activeSelf());
    ASSERT_NE(object("ResultLine/Panel"), nullptr);
    EXPECT_TRUE(object("ResultLine/Panel")->activeSelf());
    EXPECT_EQ(component<engine::TextLabel>("ResultLine/Panel/ResultText")->text(),
              "Not enough coins yet: collect more in the chapters");
}

TEST_F(MenuScenesFeedbackTest, ALockedChapterCardShakesBackOpensNothing) {
    open("SelectStage", 0);
    const std::string card = "StagesCanvas/MapCard2";
    ASSERT_TRUE(object(card + "/Lock")->activeSelf()) << "only the first chapter is open";
    auto& rect = *component<engine::UiRect>(card);
    // Taken before the click, as the swing is measured from here.
    const engine::Vector2 resting = rect.anchoredPosition();
    ASSERT_TRUE(component<engine::Button>(card)->click());
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // Keeps the largest distance to either side: offsets of 2, -5 and 1 would give 5. A single
        // look at the end would miss the movement, since the card is back at rest by then.
        widest = std::max(widest, std::abs(rect.anchoredPosition().x - resting.x));
        EXPECT_EQ(rect.anchoredPosition().y, resting.y);
    }
    EXPECT_GT(widest, 3.0f) << "the card swings to the sides";
    // Compared exactly, so the card must be put back on its starting place; ending close to it
    // would let it drift with repeated presses.
    EXPECT_EQ(rect.anchoredPosition().x, resting.x) << "and comes back to rest";
    EXPECT_EQ(activeScene(), "SelectStage");
}

// The hop's hint rides on the hop button, so it shows exactly while the bird is under control,
// and it waits while the opening dialogue speaks (its box lies where the hint would).
TEST_F(MenuScenesFeedbackTest, TheSecondTutorialShowsTheHopHintWhileTheBirdIsControlled) {
    open("Tutorial 02", 0);
    const std::string ui = "Chapter/ChapterBase/PlayerInterface";
    const std::string hint = ui + "/CompanionJumpBtn/HopHint/HopHintPanel";
    // Asks for the state in the whole hierarchy, because the hint can be hidden through the button
    // it sits on while its own flag stays on.
    auto hintShown = [&] { return object(hint)->activeInHierarchy(); };
    auto& switcher = *component<SwitchMovementController>(ui + "/SwitcherController");
    EXPECT_FALSE(hintShown());
    // Each call flips who is controlled: the first gives the bird control, the second takes it
    // away, and the third, after the rebinding, gives it back for the rest of the test.
    switcher.switchController();
    frames(1);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(component<engine::TextLabel>(hint + "/HopHintText")->text(),
              "Space / the hop button hops");
    switcher.switchController();
    frames(1);
    EXPECT_FALSE(hintShown());

    // It names the key the player put the hop on.
    ASSERT_EQ(world->system<engine::KeyTable>()->rebind("Jump", engine::Key::H).outcome,
              engine::KeyTable::Rebinding::Outcome::Bound);
    switcher.switchController();
    frames(1);
    EXPECT_EQ(component<engine::TextLabel>(hint + "/HopHintText")->text(),
              "H / the hop button hops");

    // The dialogue begins once the tip over the chapter is closed.
    ASSERT_TRUE(component<engine::Button>("TipWindow/Window/OkBtn")->click());
    frames(2);
    ASSERT_TRUE(object("DialogBox")->activeSelf());
    // The bird has been under control since the last switch, so only the dialogue can be hiding
    // the hint.
    EXPECT_FALSE(hintShown());
    // At most 60 rounds of 60 frames, 3600 in all, so a dialogue that never ends fails at the
    // assertion below instead of hanging the test.
    for (int second = 0; second < 60 && object("DialogBox")->activeSelf(); ++second) {
        frames(60);
    }
    ASSERT_FALSE(object("DialogBox")->activeSelf());
    frames(1);
    // Comes back without another switch: the hint was only waiting, and control never left the
    // bird.
    EXPECT_TRUE(hintShown());
}

}  // namespace
}  // namespace game::testing
