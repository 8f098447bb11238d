/*
 * Offers a rotate button for one emitter to a body tagged "Player" inside the zone. Starting finds
 * the group's controller and the beam from the emitter's place in the hierarchy. Entering shows
 * the button, points the controller at this emitter and adds a click listener; leaving hides the
 * button and drops the listeners. A click turns nothing here: it sets canRotate on the emitter the
 * controller names by then.
 */
#include "game/mechanisms/EnableAndDisableButton.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace game {

void EnableAndDisableButton::describe(engine::TypeBuilder<EnableAndDisableButton>& t) {
    ENGINE_FIELD(t, laserUIController);
    ENGINE_FIELD(t, thisLaserControl);
    ENGINE_FIELD(t, button);
}

void EnableAndDisableButton::start() {
    const std::string where = "EnableAndDisableButton on \"" + gameObject()->name() + "\": ";
    // Cleared first, so that a failed lookup leaves them empty instead of keeping a value set
    // earlier.
    laserUIController = nullptr;
    laser = nullptr;
    if (LaserControl* emitter = thisLaserControl.get()) {
        if (engine::Transform* group = emitter->transform().parent()) {
            laserUIController = group->gameObject()->getComponent<LaserUIController>();
        }
        if (engine::Transform* beam = emitter->transform().find(kBeamName)) {
            laser = beam->gameObject();
        }
    }
    if (!thisLaserControl || !laserUIController || !laser) {
        engine::Log::error(where +
                           "thisLaserControl must be an emitter with a child \"LaserHitBox\" "
                           "under a LaserUIController; the zone shows no button");
    }
    if (!button || button->getComponent<engine::Button>() == nullptr) {
        engine::Log::error(where + "button is not set or has no Button");
    }
}

void EnableAndDisableButton::onTriggerEnter(engine::Collider& other) {
    // The beam's state is read on entering only; a dark beam at that moment means no button and no
    // listener.
    if (!other.gameObject()->compareTag("Player") || !laser || !laser->activeInHierarchy() ||
        !button) {
        return;
    }
    button->setActive(true);
    // The click reads its emitter from the controller, so this assignment decides which one it
    // frees to rotate.
    if (laserUIController) {
        laserUIController->laserControl = thisLaserControl;
    }
    if (auto* clickable = button->getComponent<engine::Button>()) {
        // The listener holds the beam's reference and not this component, and finds the group from
        // it at each click.
        clickable->onClick().addListener([beam = laser] { rotateGroupAbove(beam); });
    }
}

// Only the mage's leaving hides the button: the bird flying out while the mage stays must not
// leave a button that does nothing.
void EnableAndDisableButton::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || !button) {
        return;
    }
    button->setActive(false);
    if (auto* clickable = button->getComponent<engine::Button>()) {
        // Entering adds a listener each time; without this, a third visit would leave three of
        // them on one click.
        clickable->onClick().removeAllListeners();
    }
}

// Climbs from beam to emitter to group; a missing link, controller or chosen emitter makes the
// click do nothing.
void EnableAndDisableButton::rotateGroupAbove(const engine::Ref<engine::GameObject>& beam) {
    const engine::Transform* emitter = beam ? beam->transform().parent() : nullptr;
    const engine::Transform* group = emitter != nullptr ? emitter->parent() : nullptr;
    const auto* controller =
        group != nullptr ? group->gameObject()->getComponent<LaserUIController>() : nullptr;
    if (controller != nullptr && controller->laserControl) {
        controller->laserControl->canRotate = true;
    }
}

}  // namespace game
