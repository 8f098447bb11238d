#include "game/mechanisms/LaserControl.h"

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
    engine::Transform& emitter = transform();
    // The target takes the orientation's quaternion components as angles, so its heading lies
    // within a degree of rotationDegree; those few tenths carry the turns towards 270 and 360
    // past the marks below.
    const engine::Quaternion current = emitter.rotation();
    const engine::Quaternion target =
        engine::Quaternion::euler(current.x, current.y + rotationDegree, current.z);
    emitter.setRotation(
        engine::Quaternion::lerp(current, target, timeToRotate * engine::Time::fixedDeltaTime()));
    const float heading = emitter.localEulerAngles().y;

    // No sign correction here: on the turns towards 270 and 360 the blend keeps the sign
    // opposite to the target's, so only the marks end them.
    if (engine::Quaternion::dot(target, emitter.rotation()) > kArrivedDot) {
        canRotate = false;
        nextAngle();
    }
    if (heading >= 270.0f && rotationDegree == -90.0f) {
        canRotate = false;
        nextAngle();
    }
    if (heading >= 359.0f && rotationDegree == 0.0f) {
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
