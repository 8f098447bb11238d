#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// Shows `button` while the mage (not the bird, not a box) is inside its trigger volume.
class EnableOrDisableBtnStaff : public engine::Behaviour {
    ENGINE_COMPONENT(EnableOrDisableBtnStaff);

public:
    engine::Ref<engine::GameObject> button;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
