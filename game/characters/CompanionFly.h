#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// The bird's hop: an upward kick that slows the bird for a second, at most once a second.
// Its routine stops if this object is deactivated, so it belongs on an object that stays
// active while the bird can be under control (the interface root).
class CompanionFly : public engine::Behaviour {
    ENGINE_COMPONENT(CompanionFly);

public:
    static constexpr float kCooldown = 1.0f;
    static constexpr float kSlowSpeed = 1.5f;
    static constexpr float kSpeedAfterJump = 3.0f;

    // Bound to the jump button's click.
    void Fly();

    bool canFly = true;

protected:
    void start() override;

private:
    engine::Routine flyCooldown();

    engine::Ref<engine::Rigidbody> companionRb;
    engine::Ref<engine::GameObject> companionTransform;
    engine::Ref<MovementController> movementScript;
    float height = 0.0f;
};

}  // namespace game
