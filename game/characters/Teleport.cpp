/*
 * Sends a character to the other end of a portal pair when a tagged body enters the trigger.
 * onTriggerEnter() decides who travels and where, leaves both answers in whoIs and positionToWarp,
 * and teleportToPoint() then acts on those fields. Which end this is comes from the object's own
 * name. The player's controller is looked up on demand and kept once found.
 */
#include "game/characters/Teleport.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"
#include "game/core/SceneLookup.h"

namespace game {

void Teleport::describe(engine::TypeBuilder<Teleport>& t) {
    ENGINE_FIELD(t, pointA);
    ENGINE_FIELD(t, pointB);
    ENGINE_FIELD(t, spaceBetweenPortal);
    ENGINE_FIELD(t, groundHeight);
    ENGINE_FIELD(t, particles);
    ENGINE_FIELD(t, teleportAudioClip);
    ENGINE_METHOD(t, teleportToPoint);
}

void Teleport::start() {
    playerController();
    audioSource = SceneLookup::componentOn<engine::AudioSource>("Puzzles Audio Manager");
    if (particles) {
        particles->setActive(true);
    }
    if (audioSource) {
        audioSource->setVolume(kPuzzleVolume);
    }
}

// Looks again on each call until a controller is found; the call in start() is only the first try,
// and its result may be null.
MovementController* Teleport::playerController() {
    if (!playerMovementScript) {
        engine::GameObject* player = engine::GameObject::findWithTag("Player");
        playerMovementScript =
            player != nullptr ? player->getComponent<MovementController>() : nullptr;
    }
    return playerMovementScript.get();
}

bool Teleport::playerUnderControl() {
    const MovementController* controller = playerController();
    return controller != nullptr && controller->enabled() &&
           controller->gameObject()->activeInHierarchy();
}

void Teleport::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject* body = other.gameObject();
    if (!body->compareTag("Player") && !body->compareTag("Companion")) {
        return;
    }
    // The character under control travels, whichever of the two walked in.
    whoIs = playerUnderControl() ? "Player" : "Companion";
    const engine::Ref<engine::GameObject>* destination = nullptr;
    if (gameObject()->name() == "PointA") {
        destination = &pointB;
    } else if (gameObject()->name() == "PointB") {
        destination = &pointA;
    }
    // An object with a name other than the two, or with no partner assigned, does nothing.
    if (destination == nullptr || !*destination) {
        return;
    }
    positionToWarp = (*destination)->transform().position();
    teleportToPoint();
}

void Teleport::teleportToPoint() {
    if (audioSource && teleportAudioClip) {
        audioSource->playOneShot(teleportAudioClip);
    }
    engine::GameObject* character = engine::GameObject::findWithTag(whoIs);
    if (character == nullptr) {
        return;
    }
    // Changes the stored field itself, so positionToWarp must be set afresh before each call. With
    // a portal at height 2, a groundHeight of 0.5 and a spacing of (1, 0, 0), the character lands
    // at height 2.5, one unit along x.
    positionToWarp.y += groundHeight;
    character->transform().setPosition(positionToWarp + spaceBetweenPortal);
}

}  // namespace game
