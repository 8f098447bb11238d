#include "game/mechanisms/DesactivateObject.h"

#include "game/mechanisms/ActivateObject.h"

void DesactivateObject::describe(engine::TypeBuilder<DesactivateObject>& t) {
    t.field("obj", &DesactivateObject::obj).field("script", &DesactivateObject::script);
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
