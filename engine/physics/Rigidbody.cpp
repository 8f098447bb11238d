/*
 * Stores a body's settings and the game code's requests until the physics step picks them up.
 * Setters write the fields and raise a flag, forces queue up in call order, and a move is kept
 * both in world space and in the parent's space. The parent and its change stamp, saved with the
 * move, decide which of the two gives the target when it is read. Enabling and disabling add the
 * body to the physics world and take it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    ENGINE_FIELD(t, mass_);
    ENGINE_FIELD(t, isKinematic_);
    ENGINE_FIELD(t, useGravity_);
    ENGINE_FIELD(t, freezeRotationX_);
    ENGINE_FIELD(t, freezeRotationY_);
    ENGINE_FIELD(t, freezeRotationZ_);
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

// velocity() returns the new value at once, though the simulation gets it later. The flag is
// shared with setAngularVelocity.
void Rigidbody::setVelocity(const Vector3& value) {
    velocity_ = value;
    velocityChanged_ = true;
}

void Rigidbody::setAngularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    velocityChanged_ = true;
}

void Rigidbody::movePosition(const Vector3& position) {
    // Must run before the new target is stored: it re-bases the other half of the request, such as
    // an earlier moveRotation, and records the parent that toParentSpace uses below.
    holdRequestUnderParent();
    move_.position = position;
    move_.localPosition = toParentSpace(position);
}

void Rigidbody::moveRotation(const Quaternion& rotation) {
    holdRequestUnderParent();
    move_.rotation = rotation.normalized();
    move_.localRotation = toParentSpace(*move_.rotation);
}

// Keeps a request made earlier (under another parent, or before the parent moved) in the space
// of the parent as it is now.
void Rigidbody::holdRequestUnderParent() {
    const Transform* parent = transform().parent();
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    const std::uint64_t stamp = parent != nullptr ? parent->worldChangeStamp() : 0;
    // A first request on a body without a parent also returns here, as null and stamp 0 match the
    // defaults.
    if (move_.parent.get() == parentObject && move_.parentStamp == stamp) {
        return;
    }
    // Targets are worked out while the old parent and stamp are still in place, since
    // movedRequestParent compares against them. Say a position of x = 5 was asked for under an
    // unrotated, unscaled parent at 0 that has since moved to 2: the target becomes 7, and its
    // local value below is 5 again. Saving the new stamp first would hide that move and leave the
    // target at 5.
    if (move_.position) {
        move_.position = targetPosition();
    }
    if (move_.rotation) {
        move_.rotation = targetRotation();
    }
    move_.parent = parentObject;
    move_.parentStamp = stamp;
    if (move_.position) {
        move_.localPosition = toParentSpace(*move_.position);
    }
    if (move_.rotation) {
        move_.localRotation = toParentSpace(*move_.rotation);
    }
}

Vector3 Rigidbody::toParentSpace(const Vector3& position) const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->inverseTransformPoint(position) : position;
}

// The inverse goes on the left so that targetRotation, which multiplies by the parent's rotation
// on the left, gets the requested rotation back.
Quaternion Rigidbody::toParentSpace(const Quaternion& rotation) const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? (Quaternion::inverse(parent->rotation()) * rotation).normalized()
                             : rotation;
}

// The parent the request was made under, when it is still the body's parent and has moved
// since: the target then moves with it. Otherwise the target stands where it was asked for.
const Transform* Rigidbody::movedRequestParent() const {
    const Transform* parent = transform().parent();
    const bool same = parent != nullptr && move_.parent.get() == parent->gameObject();
    return same && parent->worldChangeStamp() != move_.parentStamp ? parent : nullptr;
}

std::optional<Vector3> Rigidbody::targetPosition() const {
    if (const Transform* parent = movedRequestParent(); parent != nullptr && move_.localPosition) {
        return parent->transformPoint(*move_.localPosition);
    }
    // An unmoved parent returns the stored world value itself, with no rounding from a trip
    // through local space.
    return move_.position;
}

std::optional<Quaternion> Rigidbody::targetRotation() const {
    if (const Transform* parent = movedRequestParent(); parent != nullptr && move_.localRotation) {
        return (parent->rotation() * *move_.localRotation).normalized();
    }
    return move_.rotation;
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    forces_.push_back({force, std::nullopt, mode});
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    forces_.push_back({force, position, mode});
}

void Rigidbody::sleep() {
    // Setting sleeping_ too makes isSleeping() agree before the step runs. Of several sleep and
    // wakeUp calls, the last one wins.
    sleepRequest_ = true;
    sleeping_ = true;
}

void Rigidbody::wakeUp() {
    sleepRequest_ = false;
    sleeping_ = false;
}

void Rigidbody::clearMoveRequest() {
    move_ = {};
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
    // Uses current() rather than forComponent(), so disabling without a physics world logs no
    // error.
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        physics->removeBody(*this);
    }
}

}  // namespace engine
