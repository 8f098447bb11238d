#include "game/mechanisms/LaserControl.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace game {

void LaserControl::describe(engine::TypeBuilder<LaserControl>& t) {
    ENGINE_FIELD(t, canRotate);
    ENGINE_FIELD(t, timeToRotate);
    ENGINE_FIELD(t, rotationDegree);
    ENGINE_METHOD(t, nextAngle);
    t.require<engine::AudioSource>();  // the turning sound
}

void LaserControl::start() {
    _audioSource = getComponent<engine::AudioSource>();
}

void LaserControl::fixedUpdate() {
    // A turn lasts at most timeToRotate seconds into its sound; one cut short leaves
    // rotationDegree as it was, so the next press aims at the same heading.
    if (engine::AudioSource* sound = _audioSource.get();
        sound != nullptr && sound->time() > timeToRotate) {
        canRotate = false;
        sound->stop();
    }
    if (canRotate) {
        turn();
    }
}

void LaserControl::turn() {
    if (engine::AudioSource* sound = _audioSource.get(); sound != nullptr && !sound->isPlaying()) {
        sound->play();
    }
    // The heading of the step exactly, level: beams meet relays and gems along whole quarter
    // turns.
    engine::Transform& emitter = transform();
    const engine::Quaternion target = engine::Quaternion::euler(0.0f, rotationDegree, 0.0f);
    emitter.setRotation(engine::Quaternion::lerp(emitter.rotation(), target,
                                                 timeToRotate * engine::Time::fixedDeltaTime()));
    // Close enough (either sign of the same orientation), it settles exactly onto the heading.
    if (std::fabs(engine::Quaternion::dot(target, emitter.rotation())) > kArrivedDot) {
        emitter.setRotation(target);
        canRotate = false;
        nextAngle();
    }
}

void LaserControl::nextAngle() {
    stopSound();
    using engine::Mathf::approximately;
    if (approximately(rotationDegree, 0.0f)) {
        transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, 0.0f));
        rotationDegree = 90.0f;
    } else if (approximately(rotationDegree, 90.0f)) {
        rotationDegree = 180.0f;
    } else if (approximately(rotationDegree, 180.0f)) {
        rotationDegree = -90.0f;
    } else if (approximately(rotationDegree, -90.0f)) {
        rotationDegree = 0.0f;
    }
}

void LaserControl::stopSound() {
    if (engine::AudioSource* sound = _audioSource.get()) {
        sound->stop();
    }
}

}  // namespace game
