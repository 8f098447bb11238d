/*
 * Follows the player in and out of the trigger, switching the button only when its own active flag
 * differs from the wanted state; an unset button is ignored.
 */
#include "game/mechanisms/EnableOrDisableBtnStaff.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void EnableOrDisableBtnStaff::describe(engine::TypeBuilder<EnableOrDisableBtnStaff>& t) {
    ENGINE_FIELD(t, button);
}

void EnableOrDisableBtnStaff::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Player") && button && !button->activeSelf()) {
        button->setActive(true);
    }
}

void EnableOrDisableBtnStaff::onTriggerExit(engine::Collider& other) {
    if (other.compareTag("Player") && button && button->activeSelf()) {
        button->setActive(false);
    }
}

}  // namespace game
