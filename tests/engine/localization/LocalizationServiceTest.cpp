/*
 * Checks that LocalizationService reads JSON tables from a content folder and fills LocalizedText
 * labels and LocalizedDropdown options from them. The fixture writes a Menu table to disk but
 * leaves reading it to the tests, which add objects with adopt() and read labels back by path with
 * textOf(). The order of the two matters: objects already in the world are filled when the tables
 * are read or the language changes, while an inactive label added later waits until it first
 * becomes active.
 */
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/localization/LocalizationService.h"
#include "engine/localization/LocalizedDropdown.h"
#include "engine/localization/LocalizedText.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Dropdown.h"

#include "tests/ContextFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each entry has a text for both listed languages. An entry that lacks one makes its table faulty,
// as the test with the Broken table shows.
constexpr const char* kMenuTable = R"({
  "languages": ["English", "Japanese"],
  "entries": {
    "menu.start": {"English": "Play", "Japanese": "はじめる"},
    "menu.close": {"English": "Close", "Japanese": "閉じる"},
    "language.english": {"English": "English", "Japanese": "英語"},
    "language.japanese": {"English": "Japanese", "Japanese": "日本"}
  }
})";

// A world and a content folder whose "Localization" folder holds the test's tables.
class LocalizationServiceTest : public testing::ContextFixture {
protected:
    // The content folder is set here and nowhere else, and writeTable() builds its path from it,
    // so this has to run before SetUp() writes the Menu table.
    ContextSettings settings() override {
        content_ = testFolder / "content";
        ContextSettings settings;
        settings.contentPath = content_.string();
        return settings;
    }
    void SetUp() override {
        ContextFixture::SetUp();
        world_ = world;
        writeTable("Menu", kMenuTable);
    }

    void writeTable(const std::string& name, const std::string& text) {
        // The call's result tests true when writing failed, hence ASSERT_FALSE. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(FileSystem::writeAtomically(
            (content_ / "Localization" / (name + ".json")).string(), text));
    }
    // Adds the objects of a scene document to the world.
    void adopt(const char* objects) {
        // The argument is only the JSON array of objects; the text around it makes the complete
        // document that the builder takes.
        SceneBuilder::Result built = SceneBuilder::buildScene(
            Json::parse(std::string(R"({"objects": )") + objects + "}"), "Test.json");
        // The error is read only if the check fails, because gtest evaluates the streamed message
        // in the failing branch alone.
        ASSERT_TRUE(built.ok()) << built.error->text();
        world_->adopt(std::move(built.roots));
    }
    std::string textOf(const char* path) const {
        GameObject* object = nullptr;
        // The walk has to reach inactive objects too, since tests read labels inside the closed
        // Window. It does not stop at a match, so if two objects had the same path the last one
        // visited would win.
        world_->forEachObject([&](GameObject& o) {
            if (objectPath(o) == path) {
                object = &o;
            }
        });
        // An unknown path gives a readable text that shows up in the failed comparison. An object
        // that is found must carry a TextLabel, as the component is used without a check.
        return object != nullptr ? object->getComponent<TextLabel>()->text()
                                 : "<no object " + std::string(path) + ">";
    }
    static bool logged(const std::string& line) { return Log::contains(line); }

    fs::path content_;
    World* world_ = nullptr;
    LocalizationService& service_ = LocalizationService::instance();
};

constexpr const char* kWindowScene = R"([
  {"name": "Title", "components": [{"type": "TextLabel", "text": "-"},
                                   {"type": "LocalizedText", "table": "Menu", "key": "menu.start"}]},
  {"name": "Window", "active": false, "children": [
    {"name": "Close", "components": [{"type": "TextLabel", "text": "-"},
                                     {"type": "LocalizedText", "table": "Menu", "key": "menu.close"}]}]}
])";

TEST_F(LocalizationServiceTest,
       ReadingTablesAndChangingLanguageFillEveryBoundLabelInactiveOnesToo) {
    adopt(kWindowScene);
    EXPECT_EQ(textOf("Title"), "-");  // nothing to fill from yet, and nothing logged
    EXPECT_TRUE(Log::lines().empty());

    // No frame runs anywhere in this test, so the labels must be filled within the calls to
    // readTables() and setCurrentLanguage() themselves.
    ASSERT_TRUE(service_.readTables("Localization"));
    EXPECT_EQ(service_.currentLanguage(), "English");
    EXPECT_EQ(textOf("Title"), "Play");
    EXPECT_EQ(textOf("Window/Close"), "Close");

    service_.setCurrentLanguage("Japanese");
    EXPECT_EQ(textOf("Title"), "はじめる");
    EXPECT_EQ(textOf("Window/Close"), "閉じる");
    world_->roots()[1]->setActive(true);  // opening the window shows what the change filled in
    EXPECT_EQ(textOf("Window/Close"), "閉じる");
}

TEST_F(LocalizationServiceTest, ALabelAddedLaterIsFilledWhenItFirstBecomesActive) {
    ASSERT_TRUE(service_.readTables("Localization"));
    service_.setCurrentLanguage("Japanese");
    adopt(R"([{"name": "Later", "active": false, "components": [
                 {"type": "TextLabel", "text": "-"},
                 {"type": "LocalizedText", "table": "Menu", "key": "menu.start"}]}])");
    GameObject* later = world_->roots().back().get();
    // The tables were read and the language chosen before this label was added, yet it keeps its
    // placeholder until it is activated.
    EXPECT_EQ(textOf("Later"), "-");
    later->setActive(true);
    EXPECT_EQ(textOf("Later"), "はじめる");
    // Once filled, a label keeps what it shows across activations until the language changes.
    later->getComponent<TextLabel>()->setText("changed by the game");
    later->setActive(false);
    later->setActive(true);
    EXPECT_EQ(textOf("Later"), "changed by the game");
}

TEST_F(LocalizationServiceTest, AMissingKeyOrTableIsLoggedByNameAndTheLabelStaysAsItWas) {
    adopt(R"([
      {"name": "Typo", "components": [{"type": "TextLabel", "text": "as it was"},
                                      {"type": "LocalizedText", "table": "Menu", "key": "menu.strat"}]},
      {"name": "Elsewhere", "components": [{"type": "TextLabel", "text": "kept"},
                                           {"type": "LocalizedText", "table": "Shop", "key": "shop.buy"}]}])");
    // Succeeds although two labels cannot be filled: the result tells whether the tables could be
    // read, not whether each bound key exists.
    ASSERT_TRUE(service_.readTables("Localization"));
    EXPECT_EQ(textOf("Typo"), "as it was");
    EXPECT_EQ(textOf("Elsewhere"), "kept");
    EXPECT_TRUE(logged("Localization: no key \"menu.strat\" in table \"Menu\""));
    EXPECT_TRUE(logged("Localization: no table \"Shop\" (looking up key \"shop.buy\")"));

    // A language that no table lists is accepted here. The lookup then returns null and logs the
    // gap, with no fallback to English.
    service_.setCurrentLanguage("Klingon");
    EXPECT_EQ(service_.lookup("Menu", "menu.start"), nullptr);
    EXPECT_TRUE(
        logged("Localization: key \"menu.start\" of table \"Menu\" has no text in Klingon"));
}

TEST_F(LocalizationServiceTest, AFaultyTableIsLoggedWithItsFileAndTheOthersStillRead) {
    writeTable("Broken", R"({"languages": ["English"], "entries": {"x": {}}})");
    // One faulty table makes the whole read return false. That table is left out entirely, while
    // Menu can still be used, as the lookup below shows.
    EXPECT_FALSE(service_.readTables("Localization"));
    const std::string file = (content_ / "Localization" / "Broken.json").string();
    EXPECT_TRUE(logged("Localization: " + file + ": key \"x\" has no English text"));
    EXPECT_EQ(service_.table("Broken"), nullptr);
    ASSERT_NE(service_.lookup("Menu", "menu.start"), nullptr);

    EXPECT_FALSE(service_.readTables("NoSuchFolder"));
    EXPECT_TRUE(logged("Localization: no table folder " + (content_ / "NoSuchFolder").string()));
}

TEST_F(LocalizationServiceTest, DropdownOptionsFollowTheLanguageAndKeepTheChoice) {
    // Keys match options by position, and value 1 selects the second. A language change replaces
    // the texts but not the index, so the choice goes from "Japanese" to "日本".
    adopt(R"([{"name": "Choice", "components": [
        {"type": "Dropdown", "options": ["-", "-"], "value": 1},
        {"type": "LocalizedDropdown", "table": "Menu", "keys": ["language.english", "language.japanese"]}]}])");
    ASSERT_TRUE(service_.readTables("Localization"));
    auto* dropdown = world_->find("Choice")->getComponent<Dropdown>();
    EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"English", "Japanese"}));
    service_.setCurrentLanguage("Japanese");
    EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"英語", "日本"}));
    EXPECT_EQ(dropdown->selectedText(), "日本");
}

}  // namespace
}  // namespace engine
