/*
 * Moves control between two characters by enabling one movement controller and disabling the
 * other; the enabled flags themselves are the state, and no separate record of who is active
 * exists. start() finds both characters by tag and brings the jump button and face camera in line
 * with the flags. Later, switchController() reads the flags and runs one of two mirrored hand-over
 * methods. Those share the captured button list and a parallel list of stored active flags, which
 * the first fills and the second reads.
 */
#include "game/characters/SwitchMovementController.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/characters/MovementController.h"

namespace game {

void SwitchMovementController::describe(engine::TypeBuilder<SwitchMovementController>& t) {
    ENGINE_FIELD(t, companionJumpBtn);
    ENGINE_FIELD(t, companionFaceCam);
    ENGINE_FIELD(t, playerFaceCam);
    ENGINE_METHOD(t, switchController);
}

void SwitchMovementController::start() {
    Player = engine::GameObject::findWithTag("Player");
    Companion = engine::GameObject::findWithTag("Companion");
    playerMovementScript = Player ? Player->getComponent<MovementController>() : nullptr;
    companionMovementScript = Companion ? Companion->getComponent<MovementController>() : nullptr;
    // Only logs: the code below tests the companion's controller again, and without one the scene
    // is set up as if the player were under control.
    if (!playerMovementScript || !companionMovementScript) {
        engine::Log::error("SwitchMovementController on \"" + gameObject()->name() +
                           "\": needs objects tagged \"Player\" and \"Companion\", each with a "
                           "MovementController");
    }
    if (companionMovementScript && companionMovementScript->enabled()) {
        showJumpButton(true);
        setActive(playerFaceCam, true);
    } else {
        showJumpButton(false);
        setActive(companionFaceCam, true);
    }
}

bool SwitchMovementController::takesPart(std::string_view buttonName) {
    // A copy named "StartLightBtn (1)" is reduced to "StartLightBtn" and matches. A name without a
    // blank is used whole, because substr accepts npos as a length.
    const std::string_view firstWord = buttonName.substr(0, buttonName.find(' '));
    // An empty first word would match every list; such a name names no listed button.
    return !firstWord.empty() && _buttonsWhiteList.find(firstWord) != std::string_view::npos;
}

// The else matters: the hand-over enables the companion's controller, so a second independent test
// would hand control straight back within the same click. When neither character is under control
// the click changes nothing.
void SwitchMovementController::switchController() {
    if (_buttons.empty()) {
        captureButtons();
    }
    if (underControl(Player, playerMovementScript)) {
        handOverToCompanion();
    } else if (underControl(Companion, companionMovementScript)) {
        handBackToPlayer();
    }
}

bool SwitchMovementController::underControl(const engine::Ref<engine::GameObject>& character,
                                            const engine::Ref<MovementController>& controller) {
    return controller && controller->enabled() && character && character->activeInHierarchy();
}

// Once: buttons created later are not seen.
void SwitchMovementController::captureButtons() {
    for (engine::Button* button :
         engine::World::current().findAllComponents<engine::Button>(true)) {
        _buttons.emplace_back(button);
    }
    // An empty optional means that no hand-over has stored a state for that button yet, which is
    // different from a stored false.
    _buttonsStatusList.assign(_buttons.size(), std::nullopt);
}

void SwitchMovementController::handOverToCompanion() {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::Button* button = _buttons[i].get();
        if (button != nullptr && takesPart(button->gameObject()->name())) {
            // Must be read before the button is hidden on the next line, or false would be stored
            // for every button and none would come back.
            _buttonsStatusList[i] = button->gameObject()->activeSelf();
            button->gameObject()->setActive(false);
        }
    }
    companionMovementScript->setEnabled(true);
    playerMovementScript->setEnabled(false);
    setActive(companionFaceCam, false);
    setActive(playerFaceCam, true);
    showJumpButton(true);
    stopWalkingAnimation(Player);
}

void SwitchMovementController::handBackToPlayer() {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::Button* button = _buttons[i].get();
        // A hand-back before any hand-over finds no stored state: the button stays as it is.
        if (button != nullptr && takesPart(button->gameObject()->name()) && _buttonsStatusList[i]) {
            button->gameObject()->setActive(*_buttonsStatusList[i]);
        }
    }
    playerMovementScript->setEnabled(true);
    companionMovementScript->setEnabled(false);
    setActive(companionFaceCam, true);
    setActive(playerFaceCam, false);
    showJumpButton(false);
    stopWalkingAnimation(Companion);
}

void SwitchMovementController::showJumpButton(bool shown) {
    setActive(companionJumpBtn, shown);
}

void SwitchMovementController::setActive(const engine::Ref<engine::GameObject>& object,
                                         bool active) {
    // An unset reference is skipped, so a scene may leave out the jump button or a face camera.
    if (engine::GameObject* target = object.get()) {
        target->setActive(active);
    }
}

// The character left behind stops walking in place at once, without damping.
void SwitchMovementController::stopWalkingAnimation(
    const engine::Ref<engine::GameObject>& character) {
    engine::Animator* animator = character ? character->getComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) {
        animator->setFloat("Vertical", 0.0f);
    }
}

}  // namespace game
