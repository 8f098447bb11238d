/*
 * Places the rig at a fixed offset from whichever character is under control. Each update first
 * restores lost references by tag, then picks the target from the state of the two movement
 * controllers, and finally copies its position.
 */
#include "game/characters/CameraFollowPlayer.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

void CameraFollowPlayer::describe(engine::TypeBuilder<CameraFollowPlayer>& t) {
    ENGINE_FIELD(t, offset);
}

void CameraFollowPlayer::start() {
    findCharacter("Player", player, playerMovementScript);
    findCharacter("Companion", companion, companionMovementScript);
    target = player;
}

void CameraFollowPlayer::update() {
    // Until both characters are found again the rig stays where it is.
    if (!player && !findCharacter("Player", player, playerMovementScript)) {
        return;
    }
    if (!companion && !findCharacter("Companion", companion, companionMovementScript)) {
        return;
    }
    // The player is tested first and would win if both controllers were enabled. If neither is,
    // for instance during a hand-over, the previous target stays and is still followed.
    if (underControl(player, playerMovementScript)) {
        target = player;
    } else if (underControl(companion, companionMovementScript)) {
        target = companion;
    }
    if (engine::GameObject* followedObject = target.get()) {
        transform().setPosition(followedObject->transform().position() + offset);
    }
}

bool CameraFollowPlayer::findCharacter(const char* tag, engine::Ref<engine::GameObject>& character,
                                       engine::Ref<MovementController>& controller) {
    // Both references are replaced together, so a failed search also clears the old controller.
    // The result tells only whether the object was found; a missing controller is left for
    // underControl to reject.
    character = engine::GameObject::findWithTag(tag);
    controller = character ? character->getComponent<MovementController>() : nullptr;
    return static_cast<bool>(character);
}

bool CameraFollowPlayer::underControl(const engine::Ref<engine::GameObject>& character,
                                      const engine::Ref<MovementController>& controller) {
    return controller && controller->enabled() && character && character->activeInHierarchy();
}

}  // namespace game
