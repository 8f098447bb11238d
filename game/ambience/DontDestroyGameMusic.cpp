/*
 * Follows the same two KeepAlive steps as the day cycle's keeper, but with its own static
 * reference, so the two are kept independently.
 */
#include "game/ambience/DontDestroyGameMusic.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/ambience/KeepAlive.h"

namespace game {

void DontDestroyGameMusic::describe(engine::TypeBuilder<DontDestroyGameMusic>&) {}

engine::Ref<DontDestroyGameMusic> DontDestroyGameMusic::instance;

void DontDestroyGameMusic::awake() {
    KeepAlive::chapterStep(instance, *this);
}

void DontDestroyGameMusic::fixedUpdate() {
    KeepAlive::endInMenus(instance, *this);
}

}  // namespace game
