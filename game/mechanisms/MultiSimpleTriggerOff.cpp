/*
 * Switches off the wired components and then the wired objects in one pass at start-up. Unset
 * entries are skipped, and nothing here switches them on again.
 */
#include "game/mechanisms/MultiSimpleTriggerOff.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void MultiSimpleTriggerOff::describe(engine::TypeBuilder<MultiSimpleTriggerOff>& t) {
    ENGINE_FIELD(t, script);
    ENGINE_FIELD(t, objects);
}

void MultiSimpleTriggerOff::start() {
    for (const engine::Ref<engine::Behaviour>& component : script) {
        Wiring::disable(component);
    }
    for (const engine::Ref<engine::GameObject>& object : objects) {
        Wiring::setActive(object, false);
    }
}

}  // namespace game
