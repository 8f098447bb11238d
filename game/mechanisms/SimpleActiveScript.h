#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// Bound to a button: enables anyScript and, when both are wired, hides the magic circle and
// the button.
class SimpleActiveScript : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleActiveScript);

public:
    engine::Ref<engine::Behaviour> anyScript;
    engine::Ref<engine::GameObject> MagicCircle;
    engine::Ref<engine::GameObject> Button;

    void ActiveScript();
};

}  // namespace game
