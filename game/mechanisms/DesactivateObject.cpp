/*
 * On a physics step that finds obj shown, the partner is disabled before obj is hidden, so the
 * partner's own step does not show it again.
 */
#include "game/mechanisms/DesactivateObject.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/ActivateObject.h"

namespace game {

void DesactivateObject::describe(engine::TypeBuilder<DesactivateObject>& t) {
    ENGINE_FIELD(t, obj);
    ENGINE_FIELD(t, script);
}

void DesactivateObject::fixedUpdate() {
    if (!obj || !obj->activeSelf()) {
        return;
    }
    if (script) {
        script->setEnabled(false);
    }
    obj->setActive(false);
}

}  // namespace game
