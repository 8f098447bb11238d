/*
 * Plays through leaving a chapter in the small test chapter, from spawning to the next scene. Each
 * chapter test writes a save and then starts the chapter, which reads its skin and coin balance
 * from that save. It then triggers an exit, either by moving the characters onto it or by calling
 * LoadLevel directly. Checks go through what outlasts the exit: the record read back from disk,
 * the lines in the engine log and the active scene once the background load has run. The name
 * rules that decide the next scene and what counts as a chapter are tested without a world.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

#include "game/flow/ChapterProgress.h"
#include "game/flow/FinalSceneChange.h"
#include "game/flow/RemoveCoin.h"
#include "game/flow/SceneChange.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// The last two digits are read as a number, raised by one and padded back to two digits, so
// "Chapter 08" gives "Chapter 09" and "00" gives "01". Past 99 the number simply grows: "Chapter
// 99" gives "Chapter 100".
TEST(WhatNextScene, CountsTheLastTwoDigitsUp) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tutorial 01", "Tutorial 02"},
        {"Tutorial 03", "Tutorial 04"},
        {"Chapter 08", "Chapter 09"},
        {"Chapter 09", "Chapter 10"},
        {"Chapter 33", "Chapter 34"},
        {"Chapter 99", "Chapter 100"},
        {"00", "01"},
    };
    for (const auto& [name, next] : cases) {
        EXPECT_EQ(RemoveCoin::whatNextScene(name), next) << name;
    }
}

// Both of the last two characters must be digits. "Chapter 1" has a blank before its digit,
// "Chapter 1a" ends in a letter, and "7" and the empty name are too short to hold two.
TEST(WhatNextScene, NamesWithoutTwoFinalDigitsHaveNoNext) {
    for (const char* name : {"Menu", "SelectStage", "Chapter 1", "Chapter 1a", "7", ""}) {
        EXPECT_EQ(RemoveCoin::whatNextScene(name), std::nullopt) << name;
    }
}

// Keeps the content folder of ChapterFixture, so "Chapter 08" here is the tests' own small scene
// and not the game's chapter.
class ChapterExitTest : public ChapterFixture {
protected:
    // Looks the exit up anew at each call, so it follows whichever scene is open; call it only
    // after startChapter.
    SceneChange& exit() { return *component<SceneChange>("SceneChange"); }
};

// Scenes named by data are plain names: a path could reach a file outside the scenes folder.
TEST_F(ChapterExitTest, SceneNamesInDataArePlainAndExitsLeadToListedScenes) {
    const struct {
        const char* component;
        const char* field;
    } fields[] = {
        {"MenuGameController", "_stageNameScene"},
        {"MenuGameController", "_shopNameScene"},
        {"FinalSceneChange", "_sceneName"},
    };
    for (const auto& f : fields) {
        for (const char* name : {"../Menu", "Chapters/Chapter 01", "..", "C:\\Menu"}) {
            SCOPED_TRACE(std::string(f.field) + " = " + name);
            engine::Json document = engine::Json::parse(
                R"({"objects": [{"name": "Holder", "components": [{"type": "BoxCollider"}]}]})");
            document["objects"][0]["components"].push_back(
                {{"type", f.component}, {f.field, name}});
            const engine::SceneBuilder::Result built =
                engine::SceneBuilder::buildScene(document, "Exit.json");
            ASSERT_FALSE(built.ok());
            const std::string text = built.error->text();
            // The whole message is matched, so the fault must name file, object, component, field
            // and value, as in: Exit.json: object "Holder", field "FinalSceneChange._sceneName":
            // ".." is not a plain scene name.
            EXPECT_NE(
                text.find("Exit.json: object \"Holder\", field \"" + std::string(f.component) +
                          "." + f.field + "\": \"" + name + "\" is not a plain scene name"),
                std::string::npos)
                << text;
        }
    }
    // An exit leads only to a scene of the list: one that leads nowhere does not load.
    const engine::SceneBuilder::Result nowhere = engine::SceneBuilder::buildScene(
        engine::Json::parse(R"({"objects": [{"name": "Holder", "components": [
            {"type": "BoxCollider"}, {"type": "FinalSceneChange", "_sceneName": "Nowhere"}]}]})"),
        "Exit.json");
    // "Nowhere" passes the plain name rule, so this build can only fail on the second rule, that
    // the scene must be in the list.
    ASSERT_FALSE(nowhere.ok());
    EXPECT_NE(nowhere.error->text().find("field \"FinalSceneChange._sceneName\": \"Nowhere\" is "
                                         "not in the scene list"),
              std::string::npos)
        << nowhere.error->text();
}

TEST_F(ChapterExitTest, TheChapterStartSpawnsBothCharactersAtTheirPointsInTheSavedSkin) {
    save({"Tutorial 01", "Chapter 08"}, 7, "skin03");
    startChapter();
    engine::GameObject* mage = object("PlayerRespawn/Player(Clone)");
    engine::GameObject* bird = object("CompanionRespawn/Companion(Clone)");
    ASSERT_NE(mage, nullptr);
    ASSERT_NE(bird, nullptr);
    // The exit must hold the spawned clones themselves, not the prefabs they were made from.
    EXPECT_EQ(exit()._player.get(), mage);
    EXPECT_EQ(exit()._companion.get(), bird);
    EXPECT_EQ(mage->transform().position(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(bird->transform().position(), engine::Vector3(3, 0.5f, 0));
    EXPECT_EQ(component<engine::MeshRenderer>("CompanionRespawn/Companion(Clone)/Body")
                  ->material()
                  ->path(),
              "BodyMaterial/skin03");
    EXPECT_EQ(component<engine::MeshRenderer>("CompanionRespawn/Companion(Clone)/Face")
                  ->material()
                  ->path(),
              "FaceMaterial/skin03");
    EXPECT_EQ(coinLabel(), "7");
    EXPECT_NE(exit()._interstitialAdsLoadNextLevel.get(), nullptr);
}

// An unknown skin leaves both renderers with a null material; the chapter still starts, and no
// other skin is put in its place.
TEST_F(ChapterExitTest, ASkinWithoutMaterialsLeavesTheBirdWithoutOne) {
    save({"Tutorial 01"}, 0, "skin77");
    startChapter();
    EXPECT_EQ(component<engine::MeshRenderer>("CompanionRespawn/Companion(Clone)/Body")->material(),
              nullptr);
    EXPECT_EQ(component<engine::MeshRenderer>("CompanionRespawn/Companion(Clone)/Face")->material(),
              nullptr);
}

TEST_F(ChapterExitTest, TheExitUnlocksItsTargetSavesTheLabelAndLoadsOnceWithoutWaitingForTheAd) {
    save({"Tutorial 01", "Chapter 08"}, 7, "skin03");
    startChapter();
    frames(4);  // the advertisement service is up and has loaded its first ad
    // The label now says 12 while the save says 7, so the 12 found in the record below can only
    // have come from the label.
    component<engine::TextLabel>("CoinsValue")->setText("12");
    // The first ad was loaded during the frames above. Clearing the log here makes the count of
    // "Loading Ad" at the end cover only the load that follows the exit.
    engine::Log::clear();

    // Only the position is set here; no frame runs until place() has moved the player too, so both
    // reach the trigger in the same physics step. The counts of one below then show that the
    // second character does not start another exit.
    companion()->transform().setPosition(kExit);  // both characters walk in together
    place(player(), kExit);
    const GameData record = saved();
    EXPECT_EQ(record.chapters, (StringList{"Tutorial 01", "Chapter 08", "Chapter 09"}));
    EXPECT_EQ(record.coins, 12);
    EXPECT_EQ(record.companionSkin, "skin03") << "the rest of the record is kept";
    EXPECT_EQ(logged("Showing Ad: Interstitial_Android"), 1);
    EXPECT_EQ(logged("Chapters: Tutorial 01, Chapter 08, Chapter 09"), 1);
    EXPECT_TRUE(object("LoadScreen")->activeSelf());

    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "Chapter 09");
    EXPECT_EQ(logged("Loading Ad: Interstitial_Android"), 1);
}

TEST_F(ChapterExitTest, ReachingAnExitAgainKeepsTheListAndOnlyCharactersUseIt) {
    save({"Tutorial 01", "Chapter 08", "Chapter 09"}, 3);
    startChapter();
    exit().onTriggerEnter(*object("Marker")->getComponent<engine::Collider>());
    EXPECT_FALSE(exit().leaving()) << "an untagged body is ignored";

    // The target is already unlocked, so the list must come back without a second "Chapter 09".
    exit().LoadLevel("Chapter 09");
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Chapter 08", "Chapter 09"}));
    EXPECT_EQ(saved().coins, 3);
}

TEST_F(ChapterExitTest, AnExitToASceneThatIsNotInTheGameSavesAndFallsBackToTheChapterSelect) {
    save({"Tutorial 01"}, 0);
    startChapter();
    exit().LoadLevel("Chapter 77");
    // Unlocking goes by the form of the name, not by the scene list: "Chapter 77" is saved
    // although the exit then falls back to SelectStage.
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Chapter 77"}));
    EXPECT_TRUE(engine::Log::contains(
        "The exit \"SceneChange\" leads to \"Chapter 77\", which is not in the scene "
        "list; going to SelectStage instead"));
    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "SelectStage");
}

// "Chapter 34" leaves for the main menu: its coins are saved, but a scene that is no chapter
// never joins the unlocked list.
TEST_F(ChapterExitTest, AnExitToAMenuSceneSavesTheCoinsButUnlocksNothing) {
    save({"Tutorial 01", "Chapter 08"}, 2);
    startChapter();
    component<engine::TextLabel>("CoinsValue")->setText("6");
    exit().LoadLevel("Menu");
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Chapter 08"}));
    EXPECT_EQ(saved().coins, 6);
    // A chapter name needs exactly two digits at its end: "Chapter 1" has one too few and "Chapter
    // 100" one too many.
    for (const char* name : {"SelectStage", "Companion Store", "Chapter 1", "Chapter 100"}) {
        EXPECT_FALSE(ChapterProgress::isChapterName(name)) << name;
    }
}

// The label must be a whole number from end to end. "12 coins" is not read as 12; the saved 9
// stays, and the exit goes on with a log line.
TEST_F(ChapterExitTest, AnUnreadableCoinLabelKeepsTheSavedBalance) {
    save({"Tutorial 01"}, 9);
    startChapter();
    component<engine::TextLabel>("CoinsValue")->setText("12 coins");
    exit().LoadLevel("Chapter 09");
    EXPECT_EQ(saved().coins, 9);
    EXPECT_TRUE(engine::Log::contains(
        "The coin label \"CoinsValue\" holds \"12 coins\", not a whole number of coins"));
}

TEST_F(ChapterExitTest, TheFinalExitUnlocksWithoutTouchingCoinsOrShowingAnAd) {
    save({"Tutorial 01", "Chapter 08"}, 5);
    startChapter();
    // Label and save differ on purpose: a final exit that read the label would save 40 instead of
    // 5.
    component<engine::TextLabel>("CoinsValue")->setText("40");
    FinalSceneChange* finalExit = object("SceneChange")->addComponent<FinalSceneChange>();
    finalExit->_sceneName = "Chapter 09";
    finalExit->LoadLevel("Chapter 09");
    finalExit->LoadLevel("Chapter 09");
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Chapter 08", "Chapter 09"}));
    EXPECT_EQ(saved().coins, 5);
    // The saved list cannot show a repeated exit, because a known chapter is not added twice; the
    // number of log lines can.
    EXPECT_EQ(logged("Chapters: Tutorial 01, Chapter 08, Chapter 09"), 1)
        << "the second call is ignored";
    EXPECT_FALSE(engine::Log::contains("Showing Ad: Interstitial_Android"));
    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "Chapter 09");
}

// Which saves remove the coins of "Chapter 08" (next: "Chapter 09") and "Tutorial 03" (the last
// tutorial with coins: its next is "Tutorial 04").
TEST_F(ChapterExitTest, CoinsAreRemovedOnceTheNextChapterIsUnlockedOrTheSeriesEnds) {
    struct Case {
        const char* scene;
        std::vector<std::string> chapters;
        bool coinsStay;
    };
    // In the first case "Chapter 09" is still locked, so the coins stay; in the second it is
    // unlocked and they go. The third shows that names are compared with their case, as "chapter
    // 09" does not count. In the last, "Tutorial 04" is locked too, yet the coins go because the
    // series ends there.
    const std::vector<Case> cases = {
        {"Chapter 08", {"Tutorial 01", "Chapter 08"}, true},
        {"Chapter 08", {"Tutorial 01", "Chapter 08", "Chapter 09"}, false},
        {"Chapter 08", {"chapter 09"}, true},
        {"Tutorial 03", {"Tutorial 01"}, false},
    };
    for (const Case& c : cases) {
        save(c.chapters, 0);
        // Cleared before the chapter starts, so the "ActualScene" line checked below belongs to
        // this case and not to an earlier one.
        engine::Log::clear();
        startChapter(c.scene);
        EXPECT_EQ(object("Coins")->activeSelf(), c.coinsStay)
            << c.scene << " after " << c.chapters.back();
        EXPECT_TRUE(engine::Log::contains(std::string("ActualScene") + c.scene));
    }
    // Relies on the order of the cases: the log still holds only the last one, "Tutorial 03". A
    // case added after it would clear this line away.
    EXPECT_TRUE(engine::Log::contains("NextSceneTutorial 04"));
}

}  // namespace
}  // namespace game::testing
