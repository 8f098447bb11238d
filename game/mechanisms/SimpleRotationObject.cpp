/*
 * Turns the object a little on each frame while canRotate is on, a flag that RotateObject flips.
 * The blend target is rebuilt a quarter turn ahead every frame, so the turning does not slow down.
 */
#include "game/mechanisms/SimpleRotationObject.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace game {

void SimpleRotationObject::describe(engine::TypeBuilder<SimpleRotationObject>& t) {
    ENGINE_FIELD(t, canRotate);
    ENGINE_METHOD(t, RotateObject);
}

void SimpleRotationObject::RotateObject() {
    canRotate = !canRotate;
}

void SimpleRotationObject::update() {
    if (!canRotate) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    // This adds 1 degree per second to the blend's 45: with dt 0.02, 0.02 degrees here and 0.9
    // below.
    self.rotate(engine::Vector3::up() * dt, engine::Space::Self);
    const engine::Quaternion current = self.rotation();
    rotation = current * engine::Quaternion::angleAxis(90.0f, engine::Vector3::up());
    self.setRotation(
        engine::Quaternion::slerp(current, rotation, std::clamp(dt * speed, 0.0f, 1.0f)));
}

}  // namespace game
