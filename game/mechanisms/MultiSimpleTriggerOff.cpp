#include "game/mechanisms/MultiSimpleTriggerOff.h"

#include "game/mechanisms/Wiring.h"

void MultiSimpleTriggerOff::describe(engine::TypeBuilder<MultiSimpleTriggerOff>& t) {
    t.field("script", &MultiSimpleTriggerOff::script)
        .field("objects", &MultiSimpleTriggerOff::objects);
}

void MultiSimpleTriggerOff::start() {
    for (const engine::Ref<engine::Behaviour>& component : script) {
        Wiring::disable(component);
    }
    for (const engine::Ref<engine::GameObject>& object : objects) {
        Wiring::setActive(object, false);
    }
}
