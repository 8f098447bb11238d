/*
 * Hands one static reference and the calling copy to KeepAlive, on waking and at each fixed
 * update, and keeps no rules itself.
 */
#include "game/ambience/DontDestroyDayCycle.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/ambience/KeepAlive.h"

namespace game {

void DontDestroyDayCycle::describe(engine::TypeBuilder<DontDestroyDayCycle>&) {}

engine::Ref<DontDestroyDayCycle> DontDestroyDayCycle::instance;

void DontDestroyDayCycle::awake() {
    KeepAlive::chapterStep(instance, *this);
}

void DontDestroyDayCycle::fixedUpdate() {
    KeepAlive::endInMenus(instance, *this);
}

}  // namespace game
