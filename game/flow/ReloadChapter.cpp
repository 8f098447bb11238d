/*
 * Exposes one bound method, Reload, which looks up the active scene's name when called, so no
 * chapter name is configured.
 */
#include "game/flow/ReloadChapter.h"

#include "engine/assets/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ReloadChapter::describe(engine::TypeBuilder<ReloadChapter>& t) {
    ENGINE_METHOD(t, Reload);
}

void ReloadChapter::Reload() {
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.loadScene(scenes.activeSceneName());
}

}  // namespace game
