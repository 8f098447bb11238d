/*
 * Enables the wired components in a single pass at start-up; an unset entry is skipped and the
 * rest still follow.
 */
#include "game/mechanisms/MultiSimpleTrigger.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void MultiSimpleTrigger::describe(engine::TypeBuilder<MultiSimpleTrigger>& t) {
    ENGINE_FIELD(t, script);
}

void MultiSimpleTrigger::start() {
    for (const engine::Ref<engine::Behaviour>& component : script) {
        Wiring::enable(component);
    }
}

}  // namespace game
