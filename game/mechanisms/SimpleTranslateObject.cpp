/*
 * Each physics step moves the object a fixed share of the distance left, so it slows as it nears
 * the destination fixed in start. Once in range, arrive blends the rotation and starts a routine
 * that later disables the component. That disabling ends the stepping, so position and rotation
 * may stop just short of their targets.
 */
#include "game/mechanisms/SimpleTranslateObject.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace game {

void SimpleTranslateObject::describe(engine::TypeBuilder<SimpleTranslateObject>& t) {
    ENGINE_FIELD(t, _smoothly);
    ENGINE_FIELD(t, _newRotationX);
    ENGINE_FIELD(t, _newRotationY);
    ENGINE_FIELD(t, _newRotationZ);
    ENGINE_FIELD(t, _originalPosition);
    ENGINE_FIELD(t, _originalRotation);
    ENGINE_FIELD(t, _auxNewPosition);
    ENGINE_FIELD(t, _auxNewRotation);
    ENGINE_FIELD(t, stopPlay);
    ENGINE_FIELD(t, point);
}

void SimpleTranslateObject::start() {
    const engine::Transform& self = transform();
    _originalPosition = self.position();
    _originalRotation = self.rotation();
    if (point) {
        _auxNewPosition = point->transform().position();
    } else {
        // Without a marker the mover stays where it is rather than heading for the origin.
        engine::Log::error("SimpleTranslateObject on \"" + gameObject()->name() +
                           "\": point is not set; it stays where it is");
        _auxNewPosition = _originalPosition;
    }
    const engine::Vector3 start = _originalRotation.eulerAngles();
    // Angles are chosen per axis: a start of (10, 20, 0) with only _newRotationY set to 90 gives
    // (10, 90, 0).
    _auxNewRotation = engine::Quaternion::euler(_newRotationX != 0.0f ? _newRotationX : start.x,
                                                _newRotationY != 0.0f ? _newRotationY : start.y,
                                                _newRotationZ != 0.0f ? _newRotationZ : start.z);
}

bool SimpleTranslateObject::hasTargetAngles() const {
    return _newRotationX != 0.0f || _newRotationY != 0.0f || _newRotationZ != 0.0f;
}

// Compares squares to save a root; 0.1 squared units is a distance of about 0.32.
bool SimpleTranslateObject::inRange() const {
    return (transform().position() - _auxNewPosition).sqrMagnitude() < kArrivalSqrDistance;
}

void SimpleTranslateObject::fixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    // With _smoothly 1 and a step of 0.02, a mover 10 units away covers 0.2, then 0.196. The clamp
    // keeps a large _smoothly from overshooting the destination.
    const float t = std::clamp(step * _smoothly, 0.0f, 1.0f);
    engine::Transform& self = transform();
    const engine::Vector3 position = self.position();
    self.setPosition(position + (_auxNewPosition - position) * t);
    if (inRange()) {
        arrive();
        // Without this return, the code below would restart the sound that arrive has just
        // stopped.
        if (!enabled()) {
            return;  // arrived for good: silent until the next trip
        }
    }
    engine::AudioSource* sound = getComponent<engine::AudioSource>();
    if (sound != nullptr && !sound->isPlaying() && !stopPlay) {
        sound->play();
    }
}

// Runs again on each step in range, so with target angles the small blends add up to the turn.
// Without them the component is disabled at once, yet this call still blends once and starts the
// routine.
void SimpleTranslateObject::arrive() {
    if (!hasTargetAngles()) {
        setEnabled(false);
        if (auto* sound = getComponent<engine::AudioSource>()) {
            sound->stop();
        }
    }
    const float fraction = std::clamp(_smoothly * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    engine::Transform& self = transform();
    self.setRotation(engine::Quaternion::lerp(self.rotation(), _auxNewRotation, fraction));
    startRoutine(settleThenStop());
}

// One of these starts on every step that ends in range; each switches the mover off when it
// runs out, even if the mover was switched on again meanwhile.
engine::Routine SimpleTranslateObject::settleThenStop() {
    co_await engine::WaitForSeconds{kSettleSeconds};
    // The sound is left alone when the object has been moved out of range during the wait, or when
    // it has target angles; the component is disabled in either case.
    if (auto* sound = getComponent<engine::AudioSource>();
        sound != nullptr && inRange() && !hasTargetAngles()) {
        sound->stop();
    }
    setEnabled(false);
}

}  // namespace game
