#include "game/mechanisms/SimpleTrigger.h"

#include "game/mechanisms/Wiring.h"

void SimpleTrigger::describe(engine::TypeBuilder<SimpleTrigger>& t) {
    t.field("script", &SimpleTrigger::script);
}

void SimpleTrigger::onTriggerEnter(engine::Collider& /*other*/) {
    Wiring::enable(script);
}
