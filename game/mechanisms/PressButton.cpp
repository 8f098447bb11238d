/*
 * The plate's state hangs on pressing_, the list of colliders now on it. Entering adds to the list
 * and sinks the plate, staying applies the pressed state through Execute on each step, and the
 * list running empty leads to release. That can happen on an exit or in fixedUpdate, when the last
 * body has vanished. _returnOriginalPosition then lets fixedUpdate raise the plate until a body
 * enters again.
 */
#include "game/mechanisms/PressButton.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

#include "game/mechanisms/Wiring.h"

namespace game {

namespace {

// A plate stops sinking this far below its rest.
constexpr float kSinkLimit = 0.02f;

}  // namespace

void PressButton::describe(engine::TypeBuilder<PressButton>& t) {
    ENGINE_FIELD(t, _returnOriginalPosition);
    ENGINE_FIELD(t, _auxOriginalPosition);
    ENGINE_FIELD(t, anyScriptToActivated);
    ENGINE_FIELD(t, secondScriptToActivated);
    ENGINE_FIELD(t, objectForActiveDesactive);
    ENGINE_FIELD(t, objectEntertag);
    ENGINE_FIELD(t, hasAnotherButton);
    ENGINE_FIELD(t, buttonIsPressed);
    ENGINE_FIELD(t, otherButton);
    ENGINE_METHOD(t, Execute);
}

bool PressButton::isPressingBody(const engine::GameObject& body) {
    return body.compareTag("Player") || body.compareTag("Companion") || body.compareTag("Box");
}

void PressButton::start() {
    // The rest height for both sinking and rising is taken here, so the plate must be at rest when
    // it starts.
    _auxOriginalPosition = transform().position();
}

void PressButton::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& body = *other.gameObject();
    if (!isPressingBody(body)) {
        return;
    }
    // Each collider is listed once, because an exit erases a single entry and a duplicate would
    // keep the plate held.
    if (std::find(pressing_.begin(), pressing_.end(), &other) == pressing_.end()) {
        pressing_.emplace_back(&other);
    }
    _returnOriginalPosition = false;
    if (objectEntertag == engine::GameObject::kUntagged) {
        objectEntertag = body.tag();
    }
    // The height is tested before the move, so the plate can end up to one step below the limit.
    // From rest at 1.0 with a step of 0.015, a first body lowers it to 0.985, a second to 0.97,
    // and a third leaves it there.
    if (transform().position().y > restingHeight() - kSinkLimit) {
        // One step's travel at one unit per second.
        transform().translate(engine::Vector3::down() * engine::Time::fixedDeltaTime());
        buttonIsPressed = true;
    }
}

void PressButton::onTriggerStay(engine::Collider& other) {
    if (!isPressingBody(*other.gameObject())) {
        return;
    }
    _returnOriginalPosition = false;
    buttonIsPressed = true;
    Execute();
}

// Only switches the pressed side on; switching it off is left to release. secondScriptToActivated
// goes off even while the other plate of a pair is still up.
void PressButton::Execute() {
    const bool pair = pairHolds();
    if (anyScriptToActivated) {
        if (pair) {
            Wiring::enable(anyScriptToActivated);
        }
        Wiring::disable(secondScriptToActivated);
    }
    if (objectForActiveDesactive && pair) {
        objectForActiveDesactive->setActive(true);
    }
}

bool PressButton::pairHolds() {
    if (!hasAnotherButton) {
        return true;
    }
    const PressButton* partner = otherButton ? otherButton->getComponent<PressButton>() : nullptr;
    if (partner == nullptr) {
        // Execute asks on every physics step, so the flag keeps the warning to one per plate.
        if (!reportedMissingPartner_) {
            reportedMissingPartner_ = true;
            engine::Log::warning("PressButton on \"" + gameObject()->name() +
                                 "\": otherButton is not set or has no PressButton; the pair never "
                                 "acts");
        }
        return false;
    }
    return buttonIsPressed && partner->buttonIsPressed;
}

// Whatever its tag now: a box that broke a wall on the way is no longer tagged "Box".
void PressButton::onTriggerExit(engine::Collider& other) {
    // Leaving is matched by collider, so one that was never recorded is ignored.
    const auto inside = std::find(pressing_.begin(), pressing_.end(), &other);
    if (inside == pressing_.end()) {
        return;
    }
    pressing_.erase(inside);
    // Purging first keeps a vanished body from holding the plate down after the last real one has
    // left.
    forgetVanishedBodies();
    if (pressing_.empty()) {
        release();
    }
}

void PressButton::forgetVanishedBodies() {
    std::erase_if(pressing_, [](const engine::Ref<engine::Collider>& collider) {
        return !collider || !collider->isLive();
    });
}

// Without anyScriptToActivated, secondScriptToActivated and the remembered tag stay untouched;
// objectForActiveDesactive is switched off either way.
void PressButton::release() {
    _returnOriginalPosition = true;
    if (anyScriptToActivated) {
        Wiring::disable(anyScriptToActivated);
        Wiring::enable(secondScriptToActivated);
        if (auto* sound = anyScriptToActivated->getComponent<engine::AudioSource>();
            sound != nullptr && sound->isPlaying()) {
            sound->stop();
        }
        objectEntertag = std::string(engine::GameObject::kUntagged);
    }
    Wiring::setActive(objectForActiveDesactive, false);
}

void PressButton::fixedUpdate() {
    // The outer test limits release to the step on which the list runs empty, instead of repeating
    // it on every step of an idle plate.
    if (!pressing_.empty()) {
        forgetVanishedBodies();
        if (pressing_.empty()) {
            release();
        }
    }
    // The rest height itself still passes, so the last step ends just above it and ends the rise:
    // from 0.99 with rest 1.0 and a step of 0.02 it stops at 1.01. buttonIsPressed is cleared
    // here, not in release, so a partner plate sees the change only once this one rises.
    if (_returnOriginalPosition && transform().position().y <= restingHeight()) {
        transform().translate(engine::Vector3::up() * engine::Time::fixedDeltaTime());
        buttonIsPressed = false;
    }
}

}  // namespace game
