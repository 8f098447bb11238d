#include "engine/physics/Rigidbody.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("freezeRotationX", &Rigidbody::freezeRotationX_)
        .field("freezeRotationY", &Rigidbody::freezeRotationY_)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ_);
}

void Rigidbody::setMass(float value) {
    mass_ = value;
    requestChange();
}

void Rigidbody::setIsKinematic(bool value) {
    isKinematic_ = value;
    requestChange();
}

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    requestChange();
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX_ = x;
    freezeRotationY_ = y;
    freezeRotationZ_ = z;
    requestChange();
}

void Rigidbody::setVelocity(const Vector3& value) {
    velocity_ = value;
    velocityChanged_ = true;
}

void Rigidbody::setAngularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    velocityChanged_ = true;
}

void Rigidbody::movePosition(const Vector3& position) {
    targetPosition_ = position;
}
void Rigidbody::moveRotation(const Quaternion& rotation) {
    targetRotation_ = rotation.normalized();
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    forces_.push_back({force, std::nullopt, mode});
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    forces_.push_back({force, position, mode});
}

void Rigidbody::sleep() {
    sleepRequest_ = true;
    sleeping_ = true;
}

void Rigidbody::wakeUp() {
    sleepRequest_ = false;
    sleeping_ = false;
}

void Rigidbody::requestChange() {
    settingsChanged_ = true;
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::forComponent(*this)) {
        physics->addBody(*this);
    }
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        physics->removeBody(*this);
    }
}

}  // namespace engine
