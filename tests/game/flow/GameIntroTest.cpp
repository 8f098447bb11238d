#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/localization/LocalizedText.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"

#include "game/core/Constants.h"
#include "game/story/TutorialTips.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// "Tutorial 01" of the game's own content, which holds the intro.
class GameIntroTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }

    void firstRun(const std::string& code) {
        ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, true, code));
    }
    engine::GameObject* panel() const { return object("Intro/IntroCanvas"); }
    static constexpr const char* kTitle =
        "Chapter/ChapterBase/PlayerInterface/ChapterArrival/ChapterTitle";
    static constexpr const char* kHint =
        "Chapter/ChapterBase/PlayerInterface/ChapterArrival/ControlHint";
    std::string hintKey() const {
        const auto* text = component<engine::LocalizedText>(kHint);
        return text != nullptr ? text->key() : "";
    }
    std::string paragraph() const {
        return component<engine::RichTextLabel>("Intro/IntroCanvas/IntroText")->text();
    }
};

TEST_F(GameIntroTest, AFirstVisitShowsTheParagraphOfTheLanguageAndClearsTheFlagAtOnce) {
    const struct {
        const char* code;
        std::string_view intro;
    } cases[] = {
        {"es", Constants::SPANISH_INTRO},
        {"jp", Constants::JAPANESE_INTRO},
        {"xx", Constants::ENGLISH_INTRO},  // a language outside the five reads in English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Undoes the language left by the previous case, so the Spanish and Japanese paragraphs
        // can come only from the code in the save.
        engine::LocalizationService::instance().setCurrentLanguage("English");
        firstRun(c.code);
        startChapter("Tutorial 01");
        ASSERT_TRUE(panel()->activeSelf());
        EXPECT_EQ(paragraph(), c.intro);
        EXPECT_FALSE(saved().firstTimeInGame) << "cleared before the player has read it";
        // For "xx" the fallback changes the text shown, not the stored code.
        EXPECT_EQ(saved().language, c.code);
    }
}

// The chapter's name waits under the intro and shows for its seconds once the intro is closed.
TEST_F(GameIntroTest, ThePanelFadesInClosesWithEnterAndStaysAwayOnTheNextVisit) {
    firstRun("en");
    startChapter("Tutorial 01");
    const engine::Canvas* canvas = component<engine::Canvas>("Intro/IntroCanvas");
    engine::GameObject* title = object(kTitle);
    frames(60);
    EXPECT_FLOAT_EQ(canvas->alpha(), 1.0f);
    frames(4 * 60);
    EXPECT_TRUE(title->activeSelf()) << "the name is held back while the intro is read";
    // Enter closes the panel, not anything of the chapter behind it.
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Enter));
    frames(45);
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_TRUE(title->activeSelf());
    frames(3 * 60);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_TRUE(object(kHint)->activeSelf()) << "then the first control hint";
    // Each hint stays up for eight seconds (this one came up less than a second ago).
    const std::string first = hintKey();
    frames(7 * 60);
    EXPECT_EQ(hintKey(), first);
    frames(90);
    EXPECT_NE(hintKey(), first);

    open("Tutorial 01");
    frames(2);
    EXPECT_FALSE(panel()->activeSelf());
}

// The chapter's opening dialogue waits under the intro, so its box never covers the intro's
// button, and begins once the intro is closed.
TEST_F(GameIntroTest, TheOpeningDialogueBeginsOnlyOnceTheIntroIsClosed) {
    firstRun("en");
    startChapter("Tutorial 01");
    engine::GameObject* box = object("DialogBox");
    frames(5 * 60);
    EXPECT_FALSE(box->activeSelf()) << "the dialogue lies over the intro";
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Enter));
    frames(45);
    ASSERT_FALSE(panel()->activeSelf());
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(component<engine::TextLabel>("DialogBox/Panel/DialogTxt")->text(),
              "Mage: Where are we? These ruins go on forever.");
}

// The dialogue may go on under a window opened over the chapter (the menu, a tip): every such
// window draws above the dialogue box, so the box never covers its buttons.
TEST_F(GameIntroTest, WindowsOverTheChapterDrawAboveTheDialogueBox) {
    ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, false, "en"));
    startChapter("Tutorial 01");
    frames(30);
    ASSERT_TRUE(object("DialogBox")->activeSelf());
    ASSERT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    panel()->setActive(true);
    object("TipWindow/Window")->setActive(true);
    frames(1);
    const std::vector<engine::Canvas*> order = engine::Canvas::rootsInDrawingOrder();
    const auto place = [&](const char* path) {
        return std::find(order.begin(), order.end(), engine::Canvas::of(*object(path))) -
               order.begin();
    };
    for (const char* window : {"Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu",
                               "Intro/IntroCanvas", "TipWindow/Window"}) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(object(window)->activeInHierarchy());
        EXPECT_GT(place(window), place("DialogBox"));
    }
}

// "Controls" in the in-game menu closes it and brings the hints up again; a chapter without
// hints of its own shows the general ones.
TEST_F(GameIntroTest, TheInGameMenuCallsTheControlHintsUpAgain) {
    for (const char* chapter : {"Tutorial 01", "Chapter 01"}) {
        SCOPED_TRACE(chapter);
        ASSERT_TRUE(
            SaveSystem::SaveGame({"Tutorial 01", chapter}, 0, "skin01", {"skin01"}, false, "en"));
        startChapter(chapter);
        frames(30 * 60);
        EXPECT_FALSE(object(kHint)->activeSelf()) << "the hints are over";
        ASSERT_TRUE(engine::KeyActions::press(engine::Key::Escape));
        ASSERT_TRUE(component<engine::Button>(
                        "Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu/ControlsBtn")
                        ->click());
        frames(2);
        EXPECT_FALSE(object("Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu")->activeSelf());
        EXPECT_TRUE(object(kHint)->activeSelf());
        EXPECT_EQ(hintKey(), "hint.move");
        EXPECT_EQ(component<engine::TextLabel>(kHint)->text(),
                  "Drag on the left of the screen, or use W A S D, to walk");
    }
    // The hints name the keys the player chose.
    ASSERT_EQ(world->system<engine::KeyTable>()->rebind("Up", engine::Key::Left).outcome,
              engine::KeyTable::Rebinding::Outcome::Taken);
    ASSERT_EQ(world->system<engine::KeyTable>()->rebind("Up", engine::Key::I).outcome,
              engine::KeyTable::Rebinding::Outcome::Bound);
    frames(30 * 60);
    ASSERT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    ASSERT_TRUE(
        component<engine::Button>("Chapter/ChapterBase/PlayerInterface/InGameMenu/Menu/ControlsBtn")
            ->click());
    frames(2);
    EXPECT_EQ(component<engine::TextLabel>(kHint)->text(),
              "Drag on the left of the screen, or use I A S D, to walk");
}

// The movement tip speaks of the keys too, as the player has them bound, in every language.
TEST_F(GameIntroTest, TheMovementTipNamesTheWalkingKeys) {
    startChapter("Tutorial 01");
    auto& tips = *component<TutorialTips>("TipWindow");
    const auto description = [&] {
        return component<engine::TextLabel>("TipWindow/Window/TipDesc")->text();
    };
    for (const char* language : {"English", "Portuguese", "Spanish", "Chinese", "Japanese"}) {
        SCOPED_TRACE(language);
        engine::LocalizationService::instance().setCurrentLanguage(language);
        tips.setNewTip("movementTips");
        EXPECT_NE(description().find("W A S D"), std::string::npos) << description();
        EXPECT_EQ(description().find("{0}"), std::string::npos);
    }
    engine::LocalizationService::instance().setCurrentLanguage("English");
    ASSERT_EQ(world->system<engine::KeyTable>()->rebind("Up", engine::Key::I).outcome,
              engine::KeyTable::Rebinding::Outcome::Bound);
    tips.setNewTip("movementTips");
    EXPECT_NE(description().find("or use I A S D, to walk"), std::string::npos) << description();
}

// Without a record there is no first-visit flag to act on, and opening the chapter must not create
// a file just to clear one.
TEST_F(GameIntroTest, AChapterStartedWithoutASaveShowsNoIntroAndWritesNoFile) {
    startChapter("Tutorial 01");
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(fs::exists(savePath()));
}

}  // namespace
}  // namespace game::testing
