/*
 * Wraps the scene manager and the world for objects that must outlive a scene load.
 */
#include "game/ambience/KeepAlive.h"

#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"

namespace game {

bool KeepAlive::isMenuScene(std::string_view scene) {
    return scene == "Menu" || scene == "SelectStage" || scene == "Companion Store";
}

const std::string& KeepAlive::scene() {
    return engine::SceneManager::current().activeSceneName();
}

void KeepAlive::acrossLoads(engine::GameObject& object) {
    if (object.transform().parent() != nullptr) {
        object.transform().setParent(nullptr, true);
    }
    // Detaching comes first, so the kept object no longer hangs under a parent from the old scene.
    engine::World::current().keepAlive(object);
}

// Callers passing their own object must return straight afterwards.
void KeepAlive::remove(engine::GameObject& object) {
    engine::World::current().destroyImmediate(object);
}

}  // namespace game
