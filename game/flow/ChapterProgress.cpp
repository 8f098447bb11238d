/*
 * Gives an exit the steps it needs around its save: tell whether a character touched it, load the
 * record, unlock the next chapter in it and settle which scene to load. It keeps no state of its
 * own; the record passes through the caller, who must save it after unlock.
 */
#include "game/flow/ChapterProgress.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"

#include "game/flow/MenuGameController.h"

namespace game {

bool ChapterProgress::isCharacter(const engine::GameObject& body) {
    return body.compareTag("Player") || body.compareTag("Companion");
}

std::optional<GameData> ChapterProgress::load() {
    return MenuGameController::loadOrRecover();
}

bool ChapterProgress::isChapterName(std::string_view sceneName) {
    for (std::string_view series : {"Tutorial ", "Chapter "}) {
        // The length is compared first, which keeps both digit reads inside the name. "Chapter 08"
        // has 8 + 2 characters and passes; "Chapter 8" is one short and does not. The casts are
        // needed because isdigit is undefined for negative char values.
        if (sceneName.size() == series.size() + 2 && sceneName.starts_with(series) &&
            std::isdigit(static_cast<unsigned char>(sceneName[series.size()])) != 0 &&
            std::isdigit(static_cast<unsigned char>(sceneName[series.size() + 1])) != 0) {
            return true;
        }
    }
    return false;
}

void ChapterProgress::unlock(GameData& record, const std::string& sceneName) {
    if (isChapterName(sceneName) && std::find(record.chapters.begin(), record.chapters.end(),
                                              NullableString(sceneName)) == record.chapters.end()) {
        record.chapters.emplace_back(sceneName);
    }
    std::string list;
    for (const NullableString& chapter : record.chapters) {
        // The separator goes before each entry but the first; an entry that holds no string is
        // logged as "null".
        list += (list.empty() ? "" : ", ") + chapter.value_or("null");
    }
    engine::Log::info("Chapters: " + list);
}

std::string ChapterProgress::reachableScene(const std::string& sceneName,
                                            const engine::GameObject& exit) {
    if (engine::SceneManager::current().hasScene(sceneName)) {
        return sceneName;
    }
    engine::Log::error("The exit \"" + exit.name() + "\" leads to \"" + sceneName +
                       "\", which is not in the scene list; going to " + kFallbackScene +
                       " instead");
    return kFallbackScene;
}

}  // namespace game
