#include "game/mechanisms/ActivateObject.h"

#include "game/mechanisms/DesactivateObject.h"

void ActivateObject::describe(engine::TypeBuilder<ActivateObject>& t) {
    t.field("obj", &ActivateObject::obj).field("script", &ActivateObject::script);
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
