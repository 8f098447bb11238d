#include "game/mechanisms/EnableOrDisableBtnStaff.h"

#include "engine/physics/Collider.h"

void EnableOrDisableBtnStaff::describe(engine::TypeBuilder<EnableOrDisableBtnStaff>& t) {
    t.field("button", &EnableOrDisableBtnStaff::button);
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
