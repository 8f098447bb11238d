#include "game/flow/ReloadChapter.h"

#include "engine/assets/SceneManager.h"

namespace game {

void ReloadChapter::describe(engine::TypeBuilder<ReloadChapter>& t) {
    t.method("Reload", &ReloadChapter::Reload);
}

void ReloadChapter::Reload() {
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.loadScene(scenes.activeSceneName());
}

}  // namespace game
