/*
 * Keeps a collider's membership in the physics world in step with its enabled state, and passes on
 * shape changes in between.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::setIsTrigger(bool value) {
    isTrigger_ = value;
    shapeChanged();
}

void Collider::setCenter(const Vector3& value) {
    center_ = value;
    shapeChanged();
}

void Collider::shapeChanged() {
    // Without a physics world, or while not live, the change stays in the fields alone.
    if (PhysicsWorld* physics = PhysicsWorld::current(); physics != nullptr && isLive()) {
        physics->colliderChanged(*this);
    }
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::forComponent(*this)) {
        physics->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        physics->removeCollider(*this);
    }
}

}  // namespace engine
