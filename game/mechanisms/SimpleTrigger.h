#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Enables `script` whenever any body enters its trigger volume, even while itself disabled.
class SimpleTrigger : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleTrigger);

public:
    engine::Ref<engine::Behaviour> script;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
