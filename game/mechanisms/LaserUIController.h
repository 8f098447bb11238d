#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

#include "game/mechanisms/LaserControl.h"

namespace game {

// On a laser group: the emitter that the group's rotate button turns. The zone the mage stands
// in (EnableAndDisableButton) points it at its own emitter.
class LaserUIController : public engine::Behaviour {
    ENGINE_COMPONENT(LaserUIController);

public:
    engine::Ref<LaserControl> laserControl;

    // Starts a quarter turn of laserControl; a press while it turns changes nothing.
    void RotateLaser();
};

}  // namespace game
