/*
 * Enables the wired component, then hides the circle and the button together. Without the
 * component nothing happens at all, and with only one of the two objects wired neither is hidden.
 */
#include "game/mechanisms/SimpleActiveScript.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void SimpleActiveScript::describe(engine::TypeBuilder<SimpleActiveScript>& t) {
    ENGINE_FIELD(t, anyScript);
    ENGINE_FIELD(t, MagicCircle);
    ENGINE_FIELD(t, Button);
    ENGINE_METHOD(t, ActiveScript);
}

void SimpleActiveScript::ActiveScript() {
    if (!anyScript) {
        return;
    }
    Wiring::enable(anyScript);
    if (MagicCircle && Button) {
        MagicCircle->setActive(false);
        Button->setActive(false);
    }
}

}  // namespace game
