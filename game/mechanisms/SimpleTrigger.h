#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

// Enables `script` whenever any body enters its trigger volume, even while itself disabled.
class SimpleTrigger : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<SimpleTrigger>& t);

    engine::Ref<engine::Behaviour> script;

    void onTriggerEnter(engine::Collider& other) override;
};
