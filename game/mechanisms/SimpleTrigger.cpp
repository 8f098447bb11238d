/*
 * Enables the wired component on entry without checking which body came in; nothing here disables
 * it on exit.
 */
#include "game/mechanisms/SimpleTrigger.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void SimpleTrigger::describe(engine::TypeBuilder<SimpleTrigger>& t) {
    ENGINE_FIELD(t, script);
}

void SimpleTrigger::onTriggerEnter(engine::Collider& /*other*/) {
    Wiring::enable(script);
}

}  // namespace game
