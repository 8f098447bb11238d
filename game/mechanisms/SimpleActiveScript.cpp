#include "game/mechanisms/SimpleActiveScript.h"

#include "game/mechanisms/Wiring.h"

void SimpleActiveScript::describe(engine::TypeBuilder<SimpleActiveScript>& t) {
    t.field("anyScript", &SimpleActiveScript::anyScript)
        .field("MagicCircle", &SimpleActiveScript::MagicCircle)
        .field("Button", &SimpleActiveScript::Button)
        .method("ActiveScript", &SimpleActiveScript::ActiveScript);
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
