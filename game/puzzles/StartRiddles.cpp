/*
 * Swaps a station's start button for its riddle panel and back as the mage comes, plays and
 * leaves. The trigger handlers remember the mage in player, and the click handlers reach its
 * MovementController through that reference. The lock that OnclickStartRiddle sets on movement is
 * released here by OnClickAnyChoice, so the two have to run as a pair.
 */
#include "game/puzzles/StartRiddles.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

#include "game/characters/MovementController.h"
#include "game/mechanisms/Wiring.h"
#include "game/puzzles/RiddlesManager.h"

namespace game {

void StartRiddles::describe(engine::TypeBuilder<StartRiddles>& t) {
    ENGINE_FIELD(t, _riddleInterface);
    ENGINE_FIELD(t, _btnStartRiddle);
    ENGINE_METHOD(t, OnclickStartRiddle);
    ENGINE_METHOD(t, OnClickAnyChoice);
}

MovementController* StartRiddles::playerMovement() const {
    return player ? player->getComponent<MovementController>() : nullptr;
}

// Does nothing when the button object is unset or carries no Button component.
void StartRiddles::setStartButtonInteractable(bool interactable) {
    engine::Button* button =
        _btnStartRiddle ? _btnStartRiddle->getComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
        button->setInteractable(interactable);
    }
}

void StartRiddles::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) {
        return;
    }
    Wiring::setActive(_btnStartRiddle, true);
    player = other.gameObject();
}

void StartRiddles::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) {
        return;
    }
    // The button comes back by itself once the panel has closed and the mage can move again.
    const MovementController* movement = playerMovement();
    // While the panel holds the movement lock this test fails, which keeps the button hidden
    // although the mage still stands in the volume.
    if (movement != nullptr && movement->isLive()) {
        Wiring::setActive(_btnStartRiddle, true);
        player = other.gameObject();
    }
}

void StartRiddles::onTriggerExit(engine::Collider& other) {
    // player is kept on leaving, so OnClickAnyChoice can still give the mage its movement back
    // from outside the volume.
    if (other.gameObject()->compareTag("Player")) {
        Wiring::setActive(_btnStartRiddle, false);
    }
}

void StartRiddles::OnclickStartRiddle() {
    Wiring::setActive(_riddleInterface, true);
    Wiring::setActive(_btnStartRiddle, false);
    if (RiddlesManager* riddles = getComponent<RiddlesManager>()) {
        riddles->setRiddles();
    } else {
        engine::Log::error("StartRiddles on \"" + gameObject()->name() +
                           "\": the station has no RiddlesManager; no riddle is shown");
    }
    if (MovementController* movement = playerMovement()) {
        movement->setEnabled(false);
    }
    setStartButtonInteractable(false);
}

void StartRiddles::OnClickAnyChoice() {
    if (MovementController* movement = playerMovement()) {
        movement->setEnabled(true);
    }
    Wiring::setActive(_riddleInterface, false);
    // Restores only the button's response to clicks; onTriggerStay makes it visible again.
    setStartButtonInteractable(true);
}

}  // namespace game
