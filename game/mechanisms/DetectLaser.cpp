#include "game/mechanisms/DetectLaser.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void DetectLaser::describe(engine::TypeBuilder<DetectLaser>& t) {
    ENGINE_FIELD(t, _myLaser);
}

void DetectLaser::start() {
    if (!_myLaser) {
        engine::Log::error("DetectLaser on \"" + gameObject()->name() +
                           "\": _myLaser is not set; the relay passes no beam on");
    }
}

void DetectLaser::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& beam = *other.gameObject();
    if (!beam.compareTag(kBeamTag) || checkIfHaveObject) {
        return;
    }
    // The emitter that swept its beam here falls silent.
    if (const engine::Transform* emitter = beam.transform().parent()) {
        if (auto* sound = emitter->gameObject()->getComponent<engine::AudioSource>()) {
            sound->stop();
        }
    }
    hold(beam);
}

void DetectLaser::onTriggerStay(engine::Collider& other) {
    engine::GameObject& beam = *other.gameObject();
    if (beam.compareTag(kBeamTag) && !checkIfHaveObject) {
        hold(beam);
    }
}

// Beams are told apart by name only, so any beam of the held one's name leaving releases it;
// a beam still inside takes hold again on the next step.
void DetectLaser::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& beam = *other.gameObject();
    if (beam.compareTag(kBeamTag) && checkIfHaveObject &&
        beam.name() == checkIfHaveObject->name()) {
        release();
    }
}

// A beam switched off raises no leave, so the held one is watched: a chain goes dark from its
// first broken link.
void DetectLaser::fixedUpdate() {
    if (checkIfHaveObject && !checkIfHaveObject->activeInHierarchy()) {
        release();
    }
}

void DetectLaser::hold(engine::GameObject& beam) {
    Wiring::setActive(_myLaser, true);
    checkIfHaveObject = &beam;
}

void DetectLaser::release() {
    Wiring::setActive(_myLaser, false);
    checkIfHaveObject = nullptr;
}

}  // namespace game
