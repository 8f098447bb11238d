#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyActions.h"

#include "game/characters/MovementController.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// The game's own chapters with a challenge panel: Escape closes the panel shown on top, never
// the in-game menu under it, and the mage standing at the challenge can start it again.
class ChallengePanelKeysTest : public GameWorldFixture {
protected:
    void openChapter(const std::string& scene) {
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow(scene);
        ASSERT_FALSE(error.has_value()) << error->text();
        frames(2);
    }
    engine::GameObject* mage() const { return engine::GameObject::findWithTag("Player"); }
    void placeMage(const engine::Vector3& at) {
        mage()->transform().setPosition(at);
        frames(3);
    }
    bool shown(const std::string& path) const { return object(path)->activeInHierarchy(); }
    void click(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        ASSERT_TRUE(part<engine::Button>(path).click()) << path;
    }
    bool menuOpen() const {
        return object("ChapterBase/PlayerInterface/InGameMenu/Menu")->activeSelf();
    }
};

TEST_F(ChallengePanelKeysTest, EscapeClosesTheRiddlePanelAndTheMageCanStartAgain) {
    openChapter("Chapter 12");
    const std::string canvas = "RiddleStation/RiddleCanvas/";
    placeMage(object("RiddleStation")->transform().position());
    click(canvas + "StartRiddleBtn");
    frames(2);
    ASSERT_TRUE(shown(canvas + "RiddlePanel"));
    ASSERT_FALSE(mage()->getComponent<MovementController>()->enabled());

    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_FALSE(shown(canvas + "RiddlePanel"));
    EXPECT_FALSE(menuOpen()) << "the in-game menu under it stays shut";
    EXPECT_TRUE(mage()->getComponent<MovementController>()->enabled());
    frames(3);
    EXPECT_TRUE(shown(canvas + "StartRiddleBtn"));

    // The close button does the same; with no panel shown, Escape opens the in-game menu.
    click(canvas + "StartRiddleBtn");
    frames(2);
    click(canvas + "RiddlePanel/CloseRiddleBtn");
    EXPECT_FALSE(shown(canvas + "RiddlePanel"));
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_TRUE(menuOpen());
}

TEST_F(ChallengePanelKeysTest, EscapeClosesTheLightAnswerPanelAndKeepsItsStartButton) {
    openChapter("Chapter 11");
    const std::string challenge = "ChapterBase/PlayerInterface/Challenges/LightsChallenge/";
    placeMage(object("LampRow/StartZone")->transform().position());
    click(challenge + "StartLightBtn");
    for (int i = 0; i < 60 * 12 && !shown(challenge + "LightsPanel"); ++i) {
        frames(1);
    }
    ASSERT_TRUE(shown(challenge + "LightsPanel"));

    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_FALSE(shown(challenge + "LightsPanel"));
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(shown(challenge + "StartLightBtn")) << "the mage still stands in the zone";
}

}  // namespace
}  // namespace game::testing
