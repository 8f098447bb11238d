/*
 * Decides at start whether the object's coins stay, from the active scene's name and the save
 * alone. whatNextScene derives the following chapter's name, and finding that name among the saved
 * chapters means this one was finished earlier. A name it cannot parse is logged and the coins
 * stay.
 */
#include "game/flow/RemoveCoin.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/SaveSystem.h"

namespace game {

void RemoveCoin::describe(engine::TypeBuilder<RemoveCoin>&) {}

std::optional<std::string> RemoveCoin::whatNextScene(std::string_view actualSceneName) {
    const std::size_t size = actualSceneName.size();
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // The length is tested first because size - 2 would wrap round on a shorter name.
    if (size < 2 || !isDigit(actualSceneName[size - 2]) || !isDigit(actualSceneName[size - 1])) {
        return std::nullopt;
    }
    // "Tutorial 03" gives 0 * 10 + 3 = 3, then 4, padded to "Tutorial 04"; "Chapter 99" would give
    // "Chapter 100".
    const int number = (actualSceneName[size - 2] - '0') * 10 + (actualSceneName[size - 1] - '0');
    const int next = number + 1;
    const std::string digits = next < 10 ? "0" + std::to_string(next) : std::to_string(next);
    return std::string(actualSceneName.substr(0, size - 2)) + digits;
}

// Compared with the next name, so the scenes that match are "Tutorial 03" and "Chapter 33".
bool RemoveCoin::isEndOfSeries(std::string_view nextSceneName) {
    return nextSceneName == "Tutorial 04" || nextSceneName == "Chapter 34";
}

void RemoveCoin::start() {
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    const std::string& sceneName = engine::SceneManager::current().activeSceneName();
    const std::optional<std::string> nextScene = whatNextScene(sceneName);
    engine::Log::info("ActualScene" + sceneName);
    if (!nextScene) {
        engine::Log::error("RemoveCoin on \"" + gameObject()->name() + "\": the scene name \"" +
                           sceneName + "\" does not end in two digits, so the coins stay");
        return;
    }
    engine::Log::info("NextScene" + *nextScene);
    const bool completedBefore = std::find(record.chapters.begin(), record.chapters.end(),
                                           NullableString(*nextScene)) != record.chapters.end();
    if (completedBefore || isEndOfSeries(*nextScene)) {
        gameObject()->setActive(false);
    }
}

}  // namespace game
