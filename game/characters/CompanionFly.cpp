/*
 * Gives the object tagged "Companion" an upward impulse on request and lowers its speed until a
 * cooldown ends. canFly links the two parts: Fly refuses calls while it is false, and the routine
 * sets it back to true.
 */
#include "game/characters/CompanionFly.h"

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

void CompanionFly::describe(engine::TypeBuilder<CompanionFly>& t) {
    ENGINE_METHOD(t, Fly);
}

void CompanionFly::start() {
    companionTransform = engine::GameObject::findWithTag("Companion");
    companionRb =
        companionTransform ? companionTransform->getComponent<engine::Rigidbody>() : nullptr;
    movementScript =
        companionTransform ? companionTransform->getComponent<MovementController>() : nullptr;
    height = 5.0f;
    if (!companionRb || !movementScript) {
        engine::Log::error(
            "CompanionFly on \"" + gameObject()->name() +
            "\": needs an object tagged \"Companion\" with a Rigidbody and a MovementController");
    }
}

void CompanionFly::Fly() {
    if (!canFly || !companionRb || !movementScript) {
        return;
    }
    // height is the strength of the impulse, not a distance: it changes the body's speed at once
    // by 5 divided by its mass, along the bird's own up axis.
    companionRb->addForce(companionTransform->transform().up() * height,
                          engine::ForceMode::Impulse);
    movementScript->moveSpeed = kSlowSpeed;
    startRoutine(flyCooldown());
}

// Runs to its end whoever is under control meanwhile; the speed comes back as 3, not as the
// value it had before.
engine::Routine CompanionFly::flyCooldown() {
    canFly = false;
    co_await engine::WaitForSeconds{kCooldown};
    // The controller may be gone after the wait; canFly is restored either way.
    if (MovementController* movement = movementScript.get()) {
        movement->moveSpeed = kSpeedAfterJump;
    }
    canFly = true;
}

}  // namespace game
