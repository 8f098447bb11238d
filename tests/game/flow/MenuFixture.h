/*
 * Assembles a content folder below the test's own folder and gives menu tests short ways to act on
 * the scene and look at the result. prepareContent hands the folder's path back as the content to
 * use; openMenu then loads the scene, and click and dropdown look their objects up by hierarchy
 * path, so they need it open. saved reads the save file itself rather than asking the running
 * game, so it shows what really reached the disk.
 */
#pragma once

#include <filesystem>
#include <fstream>

#include "engine/assets/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

#include "game/core/SaveSystem.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// The game's real "Menu" scene, fonts and tables, beside small stand-ins for the scenes the menu
// leads to ("Tutorial 01", "SelectStage", "Companion Store" from the tests' own scenes).
class MenuFixture : public GameWorldFixture {
protected:
    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        const fs::path game = TANDEM_CONTENT_DIR;
        const fs::path fixtures = std::string(TANDEM_TEST_DATA) + "/scenes";
        // Creates the content folder as well, which the copies below need as their parent.
        fs::create_directories(content / "scenes");
        fs::copy(game / "fonts", content / "fonts", fs::copy_options::recursive);
        fs::copy(game / "Localization", content / "Localization", fs::copy_options::recursive);
        fs::copy(game / "templates", content / "templates", fs::copy_options::recursive);
        fs::copy(game / "input", content / "input", fs::copy_options::recursive);
        fs::copy(game / "scenes" / "Menu.json", content / "scenes" / "Menu.json");
        // The menu's clips come along too, so the folder is complete on its own: a test that
        // drops root's rights may not be able to read the build folder.
        const fs::path generated = TANDEM_GENERATED_CONTENT_DIR;
        // Also creates "audio", the parent the Sfx copy needs: a recursive copy makes only the
        // last folder of its target.
        fs::create_directories(content / "audio" / "Music");
        fs::copy(generated / "audio" / "Music" / "Menu.ogg",
                 content / "audio" / "Music" / "Menu.ogg");
        fs::copy(generated / "audio" / "Sfx", content / "audio" / "Sfx",
                 fs::copy_options::recursive);
        for (const char* scene : {"Tutorial 01", "SelectStage", "Companion Store"}) {
            fs::copy(fixtures / (std::string(scene) + ".json"),
                     content / "scenes" / (std::string(scene) + ".json"));
        }
        // The names must match the scene files copied above, without ".json". The stream is a
        // temporary, so the file is flushed and closed before the path is returned.
        std::ofstream(content / "scenes" / "scenes.json")
            << R"({"scenes": ["Menu", "Tutorial 01", "SelectStage", "Companion Store"]})";
        return content.string();
    }

    void openMenu() {
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow("Menu");
        ASSERT_FALSE(error.has_value()) << error->text();
    }
    // A missing button ends only this helper, not the calling test, which goes on with the failure
    // recorded.
    void click(const std::string& path) {
        engine::Button* button = component<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->click()) << path << " did not take the click";
    }
    engine::Dropdown& dropdown() { return *component<engine::Dropdown>(kDropdown); }
    // Without a readable record the test is marked as failed, but a default record is returned, so
    // the caller's comparisons still run instead of taking a record that is not there.
    GameData saved() {
        LoadResult loaded = SaveSystem::readRecord(savePath());
        EXPECT_TRUE(loaded.hasRecord()) << loaded.errorText();
        return loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
    }
    const std::string& activeScene() const {
        return engine::SceneManager::current().activeSceneName();
    }

    static constexpr const char* kConfig = "MenuCanvas/MenuConfig";
    static constexpr const char* kDropdown = "MenuCanvas/MenuConfig/LanguageDropdown";
    static constexpr const char* kCredits = "MenuCanvas/CreditsWindow";
    static constexpr const char* kLoadScreen = "MenuCanvas/LoadScreen";
};

}  // namespace game::testing
