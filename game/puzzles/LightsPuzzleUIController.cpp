/*
 * Builds the player's answer as a row of icon objects whose names are the colours, and clears it
 * when the panel closes. A colour button adds an icon and then has the LightsPuzzle on the same
 * object check the row, which may close this panel again within that call. Both components hold
 * their own orderChoosen reference, and the two must point to the same row for the count and the
 * check to see the icons.
 */
#include "game/puzzles/LightsPuzzleUIController.h"

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include "game/mechanisms/Wiring.h"
#include "game/puzzles/LightsPuzzle.h"

namespace game {

void LightsPuzzleUIController::describe(engine::TypeBuilder<LightsPuzzleUIController>& t) {
    ENGINE_FIELD(t, challengeWindow);
    ENGINE_FIELD(t, orderChoosen);
    ENGINE_FIELD(t, redIcon);
    ENGINE_FIELD(t, blueIcon);
    ENGINE_FIELD(t, greenIcon);
    ENGINE_FIELD(t, yellowIcon);
    ENGINE_METHOD(t, createRedChoice);
    ENGINE_METHOD(t, createBlueChoice);
    ENGINE_METHOD(t, createGreenChoice);
    ENGINE_METHOD(t, createYellowChoice);
    ENGINE_METHOD(t, openChallengeUI);
    ENGINE_METHOD(t, closeChallenge);
}

void LightsPuzzleUIController::start() {
    lightPuzzleScript = getComponent<LightsPuzzle>();
    if (!lightPuzzleScript) {
        engine::Log::error("LightsPuzzleUIController: no LightsPuzzle on \"" +
                           gameObject()->name() + "\"; choices are never checked");
    }
}

void LightsPuzzleUIController::createRedChoice() {
    createChoice("red", redIcon);
}
void LightsPuzzleUIController::createBlueChoice() {
    createChoice("blue", blueIcon);
}
void LightsPuzzleUIController::createGreenChoice() {
    createChoice("green", greenIcon);
}
void LightsPuzzleUIController::createYellowChoice() {
    createChoice("yellow", yellowIcon);
}

// The icon has to be in the row before the check, which counts the row's children. A full row
// makes finishChallenge call closeChallenge, so the new icon may already be destroyed when it
// returns.
void LightsPuzzleUIController::createChoice(const char* colour, const std::string& icon) {
    createButton(colour, icon);
    if (lightPuzzleScript) {
        lightPuzzleScript->finishChallenge();
    }
}

void LightsPuzzleUIController::createButton(const std::string& gobjName,
                                            const std::string& imgPath) {
    if (!orderChoosen) {
        engine::Log::error("LightsPuzzleUIController: orderChoosen is not set; no icon is added");
        return;
    }
    // The object's name is the answer itself: LightsPuzzle reads it back and compares it with the
    // flared colours, ignoring case.
    engine::GameObject* icon =
        engine::World::current().createObject(gobjName, &orderChoosen->transform());
    // A square as tall as the row, which its layout lines up.
    const engine::UiRect* row = orderChoosen->getComponent<engine::UiRect>();
    const float side = row != nullptr ? row->size().y : 100.0f;
    icon->addComponent<engine::UiRect>()->setSize({side, side});
    icon->addComponent<engine::Image>()->setSprite(imgPath);
    // The click handler holds a Ref instead of the raw pointer, and selfRemove does nothing when
    // that yields null. Removing an icon does not trigger a check.
    engine::Ref<engine::GameObject> self = icon;
    icon->addComponent<engine::Button>()->onClick().addListener([self] { selfRemove(self.get()); });
    icon->transform().setLocalRotation(engine::Quaternion::identity());
}

void LightsPuzzleUIController::selfRemove(engine::GameObject* gobj) {
    if (gobj != nullptr) {
        engine::World::current().destroy(*gobj);
    }
}

void LightsPuzzleUIController::openChallengeUI() {
    Wiring::setActive(challengeWindow, true);
}

void LightsPuzzleUIController::closeChallenge() {
    Wiring::setActive(challengeWindow, false);
    if (LightsPuzzle* puzzle = lightPuzzleScript.get()) {
        // Closed before an answer was checked (its close button, Escape): the mage standing at
        // the lamps can start again.
        if (puzzle->isChallengeRunning) {
            // After a checked answer the flag is already false, so this runs only for an attempt
            // that was given up.
            Wiring::setActive(puzzle->startButton, true);
        }
        puzzle->correctOrder = {};
        puzzle->isChallengeRunning = false;
    }
    if (!orderChoosen) {
        return;
    }
    // The icons are gathered into a list before the first is destroyed, so the walk does not run
    // over a changing hierarchy. The row is in that list too and is kept by its name.
    for (engine::GameObject* object : activeSubtree(*orderChoosen)) {
        if (object->name() != kRowName) {
            engine::World::current().destroy(*object);
        }
    }
}

std::vector<engine::GameObject*> LightsPuzzleUIController::activeSubtree(engine::GameObject& root) {
    std::vector<engine::GameObject*> found;
    std::vector<engine::GameObject*> stack{&root};
    while (!stack.empty()) {
        engine::GameObject* object = stack.back();
        stack.pop_back();
        if (!object->activeSelf()) {
            continue;
        }
        found.push_back(object);
        // Children are pushed last to first, so the first is popped next: for children a, b the
        // stack gets b, then a, and a is visited with its whole subtree before b. Testing before
        // decrementing keeps the unsigned index from wrapping at zero children.
        for (std::size_t i = object->transform().childCount(); i-- > 0;) {
            stack.push_back(object->transform().child(i)->gameObject());
        }
    }
    return found;
}

}  // namespace game
