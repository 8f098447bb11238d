#pragma once

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"

#include "game/core/SaveSystem.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// The tests' own small chapter "Chapter 08" (exit to "Chapter 09", three coins under a
// RemoveCoin, a catching surface, a portal pair) with a save written beforehand.
class ChapterFixture : public GameWorldFixture {
protected:
    std::string prepareContent() override { return TANDEM_TEST_DATA; }

    void save(std::vector<std::string> chapters, std::int64_t coins, std::string skin = "skin01") {
        StringList list(chapters.begin(), chapters.end());
        ASSERT_TRUE(SaveSystem::SaveGame(list, coins, skin, {"skin01"}, false, "en"));
    }
    GameData saved() {
        LoadResult loaded = SaveSystem::readRecord(savePath());
        EXPECT_TRUE(loaded.hasRecord()) << loaded.errorText();
        return loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
    }
    void open(const std::string& scene) {
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow(scene);
        ASSERT_FALSE(error.has_value()) << error->text();
    }
    // Opens the chapter and runs its first frame, which spawns the characters, and one more so
    // the physics scene has stepped them once before a test moves them.
    void startChapter(const std::string& scene = "Chapter 08") {
        open(scene);
        frames(2);
    }
    engine::GameObject* player() const { return engine::GameObject::findWithTag("Player"); }
    engine::GameObject* companion() const { return engine::GameObject::findWithTag("Companion"); }
    // Places a character and runs a physics step or two, so its triggers and contacts report.
    void place(engine::GameObject* character, const engine::Vector3& position, int steps = 2) {
        ASSERT_NE(character, nullptr);
        character->transform().setPosition(position);
        frames(steps);
    }
    std::string coinLabel() const {
        return engine::GameObject::find("CoinsValue")->getComponent<engine::TextLabel>()->text();
    }
    std::size_t coinsLeft() const { return world->findAllWithTag("Coin").size(); }
    int logged(const std::string& text) const {
        int count = 0;
        for (const engine::Log::Line& line : engine::Log::lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    const std::string& activeScene() const {
        return engine::SceneManager::current().activeSceneName();
    }

    static constexpr engine::Vector3 kExit{0, 1, 15};
};

}  // namespace game::testing
