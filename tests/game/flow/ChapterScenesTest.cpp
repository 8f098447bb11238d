#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/localization/LocalizationService.h"
#include "engine/localization/LocalizedText.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include "game/characters/Respawn.h"
#include "game/core/Constants.h"
#include "game/flow/ChapterManifest.h"
#include "game/flow/SceneChange.h"
#include "game/mechanisms/ItemCounter.h"
#include "game/puzzles/LightsPuzzle.h"
#include "game/puzzles/LightsPuzzleUIController.h"
#include "game/puzzles/RiddlesManager.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"
#include "game/story/DialogManagement.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// The game's own chapters, each built on the placed chapter base: what other components look up
// by name is there from the first frames on, wired to the chapter's own objects.
class ChapterScenesTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
    static engine::GameObject* named(const char* name) { return engine::GameObject::find(name); }
    // An object's facing on the ground, as a unit vector.
    static engine::Vector3 facing(const engine::GameObject& object) {
        const engine::Vector3 forward = object.transform().forward();
        return engine::Vector3(forward.x, 0.0f, forward.z).normalized();
    }
};

TEST_F(ChapterScenesTest, EveryChapterHoldsWhatTheBaseGivesFoundByName) {
    engine::LoadError fault;
    const std::optional<ChapterManifest> manifest = ChapterManifest::ofContent(fault);
    ASSERT_TRUE(manifest) << fault.text();
    // Every chapter of the manifest, and the test scenes built on the base.
    std::vector<std::string> scenesOnTheBase = {"CharacterTest", "MechanismTest"};
    for (const ChapterManifest::Chapter& chapter : manifest->chapters()) {
        scenesOnTheBase.push_back(chapter.scene);
    }
    for (const std::string& scene : scenesOnTheBase) {
        SCOPED_TRACE(scene);
        engine::Log::clear();
        save({"Tutorial 01"}, 3);
        startChapter(scene);
        for (const engine::Log::Line& line : engine::Log::lines()) {
            EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
        }
        for (const char* name :
             {"PlayerInterface", "SwitcherController", "Floating Joystick", "MenuBtn", "Coin",
              "CoinsValue", "AdsLevelManager", "Puzzles Audio Manager", "CameraPivot",
              "Main Camera", "SceneChange"}) {
            EXPECT_NE(named(name), nullptr) << name;
        }
        engine::GameObject* ui = named("PlayerInterface");
        ASSERT_NE(ui, nullptr);
        // The interface's coin icon comes before the chapter's collectable coins of that name.
        EXPECT_EQ(named("Coin")->transform().parent(), &ui->transform());
        engine::GameObject* jump = ui->transform().child(2)->gameObject();
        EXPECT_EQ(jump->name(), "CompanionJumpBtn");
        EXPECT_NE(jump->getComponent<engine::Button>(), nullptr);
        EXPECT_EQ(coinLabel(), "3");

        auto* ads = named("AdsLevelManager")->getComponent<InterstitialAdsLoadNextLevel>();
        ASSERT_NE(ads, nullptr);
        auto* initializer = world->findComponent<AdsInitializer>();
        ASSERT_NE(initializer, nullptr);
        EXPECT_EQ(initializer->_interstitialAdsLoadNextLevel.get(), ads);

        // The characters spawn at the points the falls put them back to.
        auto* respawn = world->findComponent<Respawn>();
        ASSERT_NE(respawn, nullptr);
        ASSERT_TRUE(respawn->RespawnPlayer && respawn->RespawnCompanion);
        ASSERT_NE(player(), nullptr);
        ASSERT_NE(companion(), nullptr);
        EXPECT_EQ(player()->transform().parent(), &respawn->RespawnPlayer->transform());
        EXPECT_EQ(companion()->transform().parent(), &respawn->RespawnCompanion->transform());
        // Both arrive turned more than 120 degrees from the view's direction, so a player sees
        // their faces; the view keeps its own starting yaw.
        engine::GameObject* camera = named("Main Camera");
        EXPECT_NEAR(camera->transform().eulerAngles().y, 45.0f, 0.01f);
        EXPECT_LT(engine::Vector3::dot(facing(*camera), facing(*player())), -0.5f);
        EXPECT_LT(engine::Vector3::dot(facing(*camera), facing(*companion())), -0.5f);
        EXPECT_EQ(
            named("SceneChange")->getComponent<SceneChange>()->_interstitialAdsLoadNextLevel.get(),
            ads);
    }
}

// The challenge chapters: the light challenge found its four lamps and its panel on the chapter's
// difficulty, and each riddle station holds the localised riddle text and its further places.
TEST_F(ChapterScenesTest, TheSwitchButtonShowsTheBirdInItsSavedSkin) {
    const struct {
        const char* skin;
        const char* portrait;
    } cases[] = {{"skin01", "Interface/BirdFaces/skin01"},
                 {"skin05", "Interface/BirdFaces/skin05"},
                 {"skin07", "Interface/BirdFaces/skin07"},
                 {"skin77", "Interface/BirdFace"},  // a skin without a portrait
                 {"../../../../etc/passwd", "Interface/BirdFace"}};
    for (const auto& [skin, portrait] : cases) {
        SCOPED_TRACE(skin);
        save({"Tutorial 01"}, 0, skin);
        startChapter("Tutorial 01");
        engine::GameObject* face = named("CompanionFaceCam");
        ASSERT_NE(face, nullptr);
        face->setActive(true);
        frames(1);
        EXPECT_EQ(face->getComponent<engine::Image>()->sprite(), portrait);
    }
}

TEST_F(ChapterScenesTest, ChallengeChaptersWireTheirLampsAndRiddleStations) {
    struct Case {
        const char* scene;
        const char* difficulty;       // "" without a light challenge
        std::size_t riddleLocations;  // 0 without a riddle station
    };
    for (const Case& c : {Case{"Chapter 11", "easy", 0}, Case{"Chapter 12", "", 2},
                          Case{"Chapter 13", "", 3}, Case{"Chapter 14", "medium", 0},
                          Case{"Chapter 15", "hard", 0}, Case{"Chapter 16", "easy", 2}}) {
        SCOPED_TRACE(c.scene);
        save({"Tutorial 01", c.scene}, 0);
        startChapter(c.scene);
        // Only a chapter with the challenge carries it (and its panel).
        const auto* lights = world->findComponent<LightsPuzzle>();
        EXPECT_EQ(lights != nullptr, *c.difficulty != '\0');
        if (lights != nullptr) {
            EXPECT_TRUE(lights->enabled());
            EXPECT_EQ(lights->difficult, c.difficulty);
            for (const auto* effect :
                 {&lights->lightRed, &lights->lightBlue, &lights->lightGreen, &lights->lightYellow,
                  &lights->flamesRed, &lights->flamesBlue, &lights->flamesGreen,
                  &lights->flamesYellow}) {
                EXPECT_TRUE(*effect);
            }
            EXPECT_TRUE(lights->lightsPuzzleControllerScript);
        }
        const std::vector<RiddlesManager*> stations = world->findAllComponents<RiddlesManager>();
        ASSERT_EQ(stations.size(), c.riddleLocations > 0 ? 1u : 0u);
        if (c.riddleLocations > 0) {
            EXPECT_EQ(stations[0]->nextLocations.size() + 1, c.riddleLocations);
            std::vector<Riddles> riddles;
            RiddlesManager::parseRiddleText(stations[0]->QuestionTxt->text(), riddles);
            EXPECT_GE(riddles.size(), 12u) << "the question label carries the riddle text";
        }
    }
}

// Whether a text holds a word rather than only a number (digits, blanks and signs).
bool holdsWords(const std::string& text) {
    const std::optional<std::u32string> decoded = engine::Utf8::decode(text);
    if (!decoded) {
        return true;
    }
    for (char32_t c : *decoded) {
        if (c >= 0x80 || std::isalpha(static_cast<int>(c))) {
            return true;
        }
    }
    return false;
}

// Every word the chapter's interface shows comes from the tables in the saved language: each
// label with words on it, shown or still hidden, is bound to a key that the table holds in every
// language, and shows that key's text. So no counter or hint stays in English in Chinese.
TEST_F(ChapterScenesTest, EveryWordOfTheChapterInterfaceIsInTheSavedLanguage) {
    engine::LoadError fault;
    const std::optional<ChapterManifest> manifest = ChapterManifest::ofContent(fault);
    ASSERT_TRUE(manifest) << fault.text();
    engine::LocalizationService& texts = engine::LocalizationService::instance();
    for (const Language& language : Constants::LANGUAGES) {
        for (const ChapterManifest::Chapter& chapter : manifest->chapters()) {
            SCOPED_TRACE(chapter.scene + " in " + std::string(language.displayName));
            texts.setCurrentLanguage(std::string(language.displayName));
            ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, false,
                                             std::string(language.code)));
            startChapter(chapter.scene);
            engine::GameObject* ui = named("PlayerInterface");
            ASSERT_NE(ui, nullptr);
            for (const engine::Label* label : ui->getComponentsInChildren<engine::Label>(true)) {
                if (!holdsWords(label->text())) {
                    continue;
                }
                const std::string where = engine::objectPath(*label->gameObject());
                const auto* binding = label->getComponent<engine::LocalizedText>();
                ASSERT_NE(binding, nullptr)
                    << where << " shows \"" << label->text() << "\" without a key of the tables";
                for (const Language& other : Constants::LANGUAGES) {
                    const engine::LocalizationTable* table = texts.table(binding->table());
                    ASSERT_NE(table, nullptr) << where;
                    EXPECT_NE(table->text(binding->key(), other.displayName), nullptr)
                        << where << ": " << binding->key() << " in " << other.displayName;
                }
                std::string shown = *texts.lookup(binding->table(), binding->key());
                if (const std::size_t at = shown.find("{0}"); at != std::string::npos) {
                    shown.replace(at, 3, binding->argument());
                }
                EXPECT_EQ(label->text(), shown) << where;
            }
        }
    }
}

// The bonfire counters count in every language: a branch picked up reads as one, in the
// language's own word.
TEST_F(ChapterScenesTest, TheBonfireCountersCountInTheirOwnLanguage) {
    for (const Language& language : Constants::LANGUAGES) {
        SCOPED_TRACE(language.displayName);
        engine::LocalizationService::instance().setCurrentLanguage(
            std::string(language.displayName));
        ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, false,
                                         std::string(language.code)));
        startChapter("Tutorial 04");
        const engine::Ref<engine::Label> branches = ItemCounter::find(ItemCounter::kBranchLabel);
        ASSERT_TRUE(branches);
        const std::string before = branches->text();
        EXPECT_EQ(ItemCounter::count(before), 0) << before;

        engine::GameObject* branch = world->createObject("Branch");
        branch->setTag("Branch");
        branch->transform().setPosition(player()->transform().position() +
                                        engine::Vector3(0.45f, 0.3f, 0.0f));
        branch->addComponent<engine::BoxCollider>();
        frames(3);
        EXPECT_EQ(ItemCounter::count(branches->text()), 1) << branches->text();
        EXPECT_EQ(branches->text().substr(0, before.find(' ')), before.substr(0, before.find(' ')))
            << "the same word, now with the count";
        engine::LocalizationService::instance().localizeAll();
        EXPECT_EQ(ItemCounter::count(branches->text()), 1) << "kept when filled in again";
    }
}

// The control hints show while the opening dialogue talks: the hint sits clear above the dialogue
// box on a wide screen and on an upright one, so neither hides the other.
TEST_F(ChapterScenesTest, TheControlHintSitsClearOfTheDialogueBox) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Input::setScreenSize(width, height);
        save({"Tutorial 01"}, 0);
        startChapter("Tutorial 01");
        engine::GameObject* hint =
            object("Chapter/ChapterBase/PlayerInterface/ChapterArrival/ControlHint");
        const auto* dialogue = world->findComponent<DialogManagement>();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(dialogue != nullptr && dialogue->dialogUI);
        hint->setActive(true);
        frames(1);
        const engine::UiRect* box =
            dialogue->dialogUI->transform().parent()->gameObject()->getComponent<engine::UiRect>();
        const engine::UiRect* shown = hint->getComponent<engine::UiRect>();
        const float hintBottom = shown->screenCentre().y - shown->screenSize().y / 2;
        const float boxTop = box->screenCentre().y + box->screenSize().y / 2;
        EXPECT_GT(hintBottom, boxTop);
        EXPECT_LT(shown->screenCentre().y + shown->screenSize().y / 2, height * 0.6f)
            << "low on the screen, out of the characters' way";
    }
    engine::Input::setScreenSize(1280, 720);
}

}  // namespace
}  // namespace game::testing
