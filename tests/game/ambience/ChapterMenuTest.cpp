/*
 * Opens the game's real first chapter and drives its in-game menu through the key action and the
 * buttons a player would use. The first test follows the panel opening and closing and the music
 * being muted; the second checks the day cycle's wiring, then quits and looks for what is gone.
 * Both rely on the setup having opened the scene and run two frames, so they test the shipped
 * scene data together with the components.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyActions.h"

#include "game/ambience/LightinManagement.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// The game's own first chapter, as its data places the in-game menu, the music and the cycle.
class ChapterMenuTest : public GameWorldFixture {
protected:
    // The base setup must come first, as it makes the context that the scene opens in. A fatal
    // failure here keeps the test bodies from running, so they can count on an open chapter.
    void SetUp() override {
        GameWorldFixture::SetUp();
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow("Tutorial 01");
        ASSERT_FALSE(error.has_value()) << error->text();
        frames(2);
    }
    engine::GameObject* panel() const {
        return object("Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu");
    }
};

TEST_F(ChapterMenuTest, EscapeAndTheMenuButtonOpenThePanelAndEscapeClosesIt) {
    ASSERT_FALSE(panel()->activeSelf());
    // Each trigger flips the panel: hidden, shown, hidden. The button then opens it again, which
    // leaves it showing for the music button.
    EXPECT_TRUE(engine::KeyActions::trigger("Menu"));
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_TRUE(engine::KeyActions::trigger("Menu"));
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_TRUE(engine::GameObject::find("MenuBtn")->getComponent<engine::Button>()->click());
    EXPECT_TRUE(panel()->activeSelf());

    engine::GameObject* toggle = engine::GameObject::find("MusicBtn");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->getComponent<engine::Button>()->click());
    EXPECT_EQ(toggle->getComponent<engine::Image>()->sprite(), "Interface/MusicOff");
    EXPECT_TRUE(
        engine::GameObject::find("GameMusicAudio")->getComponent<engine::AudioSource>()->mute());
}

TEST_F(ChapterMenuTest, TheChapterRunsItsCycleAndQuitLeavesForTheMenuWithoutIt) {
    engine::GameObject* cycle = engine::GameObject::find("DayNightCycle");
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->transform().parent(), nullptr) << "kept alive as a root";
    EXPECT_TRUE(cycle->getComponent<LightinManagement>()->Preset);
    EXPECT_TRUE(cycle->getComponent<LightinManagement>()->DirectionalLight);
    // The count is tied to this chapter's data: adding or removing a tagged lamp there changes it.
    EXPECT_EQ(world->findAllWithTag("PostLight").size(), 4u);

    ASSERT_TRUE(engine::GameObject::find("MenuBtn")->getComponent<engine::Button>()->click());
    ASSERT_TRUE(engine::GameObject::find("QuitBtn")->getComponent<engine::Button>()->click());
    // The scene change is given two frames to finish before the active scene and its objects are
    // read.
    frames(2);
    EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "Menu");
    EXPECT_EQ(engine::GameObject::find("DayNightCycle"), nullptr);
    EXPECT_EQ(engine::GameObject::find("GameMusicAudio"), nullptr);
    EXPECT_NE(engine::GameObject::find("MenuMusic"), nullptr);
}

}  // namespace
}  // namespace game::testing
