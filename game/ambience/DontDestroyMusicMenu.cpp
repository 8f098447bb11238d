/*
 * Checks the active scene on awake and again on each fixed step, because the kept copy outlives
 * the scene it awoke in.
 */
#include "game/ambience/DontDestroyMusicMenu.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/ambience/KeepAlive.h"

namespace game {

void DontDestroyMusicMenu::describe(engine::TypeBuilder<DontDestroyMusicMenu>&) {}

engine::Ref<DontDestroyMusicMenu> DontDestroyMusicMenu::instance;

void DontDestroyMusicMenu::awake() {
    check();
}

void DontDestroyMusicMenu::fixedUpdate() {
    check();
}

void DontDestroyMusicMenu::check() {
    sceneName = KeepAlive::scene();
    // This call comes last because it may destroy the object this component belongs to.
    DontDestroy(sceneName);
}

void DontDestroyMusicMenu::DontDestroy(const std::string& scene) {
    if (!KeepAlive::isMenuScene(scene)) {
        KeepAlive::remove(*gameObject());
        return;
    }
    // The kept copy passes both tests on later steps and is left as it is.
    if (!instance) {
        instance = this;
        KeepAlive::acrossLoads(*gameObject());
    } else if (instance.get() != this) {
        KeepAlive::remove(*gameObject());
    }
}

}  // namespace game
