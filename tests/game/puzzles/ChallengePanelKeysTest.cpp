/*
 * Opens the game's own chapters, walks the mage to a challenge, drives its panel with button
 * clicks and the Escape key, and reads back which objects are shown. The steps build on each
 * other: the mage stands at the station first, then the start button is clicked, then the panel
 * opens. Frames run between those steps, but none between Escape and the first checks after it, so
 * the panel has to close within the key press itself.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyActions.h"

#include "game/characters/MovementController.h"
#include "game/puzzles/AnswersRiddle.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// The game's own chapters with a challenge panel: Escape closes the panel shown on top, never
// the in-game menu under it, and the mage standing at the challenge can start it again.
class ChallengePanelKeysTest : public GameWorldFixture {
protected:
    // A failed ASSERT leaves only this helper; the calling test still goes on to its next line.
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
    // Reads the menu's own switch, so an inactive parent cannot make an open menu look shut.
    bool menuOpen() const {
        return object("Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu")->activeSelf();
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
    // The panel and the mage's movement had to change at once; the start button gets three frames
    // to come back.
    frames(3);
    EXPECT_TRUE(shown(canvas + "StartRiddleBtn"));

    // The close button does the same; with no panel shown, Escape opens the in-game menu.
    click(canvas + "StartRiddleBtn");
    frames(2);
    click(canvas + "RiddlePanel/CloseRiddleBtn");
    EXPECT_FALSE(shown(canvas + "RiddlePanel"));
    // The same key now reaches the menu, which shows that the earlier press was used up by the
    // panel.
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_TRUE(menuOpen());
}

TEST_F(ChallengePanelKeysTest, EscapeClosesTheLightAnswerPanelAndKeepsItsStartButton) {
    openChapter("Chapter 11");
    const std::string challenge = "Chapter/ChapterBase/PlayerInterface/Challenges/LightsChallenge/";
    placeMage(object("LampRow/StartZone")->transform().position());
    click(challenge + "StartLightBtn");
    // Stops as soon as the panel shows. The limit of 720 frames turns a panel that never opens
    // into a failure at the next ASSERT instead of an endless loop.
    for (int i = 0; i < 60 * 12 && !shown(challenge + "LightsPanel"); ++i) {
        frames(1);
    }
    ASSERT_TRUE(shown(challenge + "LightsPanel"));

    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_FALSE(shown(challenge + "LightsPanel"));
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(shown(challenge + "StartLightBtn")) << "the mage still stands in the zone";
}

// An answer says whether it was right, in the current language, on a line that goes after a
// couple of seconds; the panel itself closes as before.
TEST_F(ChallengePanelKeysTest, ARiddleAnswerShowsWhetherItWasRight) {
    struct Case {
        const char* language;
        bool right;
        const char* line;
    };
    const Case cases[] = {{"English", false, "Not quite. Try again!"},
                          {"Portuguese", true, "Certo!"},
                          {"Japanese", false, "ちがいます。もう一度！"}};
    for (const Case& c : cases) {
        restart();
        // Set before the chapter opens, so the chapter loads with this language already current.
        engine::LocalizationService::instance().setCurrentLanguage(c.language);
        openChapter("Chapter 12");
        const std::string panel = "RiddleStation/RiddleCanvas/RiddlePanel/";
        placeMage(object("RiddleStation")->transform().position());
        click("RiddleStation/RiddleCanvas/StartRiddleBtn");
        frames(2);
        std::string answer;
        // Finds the answer by its flag, not by a fixed name. The loop does not stop at a match, so
        // with two wrong answers the later one is clicked.
        for (const char* name : {"Answer1", "Answer2", "Answer3"}) {
            if (part<AnswersRiddle>(panel + name).isCorrect == c.right) {
                answer = panel + name;
            }
        }
        click(answer);
        EXPECT_FALSE(shown("RiddleStation/RiddleCanvas/RiddlePanel")) << c.language;
        ASSERT_TRUE(shown("ResultLine/Panel")) << c.language;
        EXPECT_EQ(part<engine::TextLabel>("ResultLine/Panel/ResultText").text(), c.line);
        // At sixty frames a second this is 2.5 s, half a second more than the line is meant to
        // stay.
        frames(150);
        EXPECT_FALSE(shown("ResultLine/Panel")) << c.language << ": gone after two seconds";
    }
}

}  // namespace
}  // namespace game::testing
