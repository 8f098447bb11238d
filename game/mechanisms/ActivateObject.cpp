/*
 * On a physics step that finds obj hidden, the partner is disabled before obj is shown, so the
 * partner's own step does not hide it again.
 */
#include "game/mechanisms/ActivateObject.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/DesactivateObject.h"

namespace game {

void ActivateObject::describe(engine::TypeBuilder<ActivateObject>& t) {
    ENGINE_FIELD(t, obj);
    ENGINE_FIELD(t, script);
}

void ActivateObject::fixedUpdate() {
    if (!obj || obj->activeSelf()) {
        return;
    }
    if (script) {
        script->setEnabled(false);
    }
    obj->setActive(true);
}

}  // namespace game
