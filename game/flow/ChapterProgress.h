#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

#include "game/core/GameData.h"

namespace game {

// What the chapter exits share: who may use an exit, and the unlocking of the chapter it leads
// to in the save record.
class ChapterProgress {
public:
    ChapterProgress() = delete;

    // The scene the exits fall back to when the chapter they lead to is not part of the game yet.
    static constexpr const char* kFallbackScene = "SelectStage";

    // Only the two characters use exits; boxes and the like are ignored.
    static bool isCharacter(const engine::GameObject& body);
    // The saved record, or the default one when none can be read (a file that gave no record is
    // kept aside first, since the exit is about to write over it); nullopt when such a file could
    // not be kept, so the exit saves nothing over it.
    static std::optional<GameData> load();
    // A chapter's name: "Tutorial " or "Chapter " and two digits. The menu scenes are none.
    static bool isChapterName(std::string_view sceneName);
    // Appends sceneName to the unlocked chapters unless it is there already or is no chapter
    // (an exit to "Menu"), and logs the list.
    static void unlock(GameData& record, const std::string& sceneName);
    // The scene an exit to sceneName loads: sceneName, or the chapter select (logged) when the
    // scene list does not have it.
    static std::string reachableScene(const std::string& sceneName, const engine::GameObject& exit);
};

}  // namespace game
