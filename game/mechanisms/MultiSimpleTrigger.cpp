#include "game/mechanisms/MultiSimpleTrigger.h"

#include "game/mechanisms/Wiring.h"

void MultiSimpleTrigger::describe(engine::TypeBuilder<MultiSimpleTrigger>& t) {
    t.field("script", &MultiSimpleTrigger::script);
}

void MultiSimpleTrigger::start() {
    for (const engine::Ref<engine::Behaviour>& component : script) {
        Wiring::enable(component);
    }
}
