#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Bound to a button: enables anyScript and, when both are wired, hides the magic circle and
// the button.
class SimpleActiveScript : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<SimpleActiveScript>& t);

    engine::Ref<engine::Behaviour> anyScript;
    engine::Ref<engine::GameObject> MagicCircle;
    engine::Ref<engine::GameObject> Button;

    void ActiveScript();
};
