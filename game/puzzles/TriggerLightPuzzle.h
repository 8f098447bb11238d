#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A start zone of the lamp-post challenge: shows the challenge's start button while the mage
// stands in its trigger volume and no attempt is running, and hides it when the mage leaves.
class TriggerLightPuzzle : public engine::Behaviour {
    ENGINE_COMPONENT(TriggerLightPuzzle);

public:
    engine::Ref<engine::GameObject> lightPuzzleBtn;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool reportedMissingPuzzle_ = false;
};

}  // namespace game
