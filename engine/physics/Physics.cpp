/*
 * Forwards static calls to the current world's PhysicsWorld, looked up afresh on each call so that
 * nothing is cached across a change of world. Without one, raycast reports no hit, gravity falls
 * back to the default and setGravity drops the value.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? collider->gameObject() : nullptr;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics != nullptr && physics->raycast(origin, direction, maxDistance, hit, triggers);
}

Vector3 Physics::gravity() {
    const PhysicsWorld* physics = PhysicsWorld::current();
    return physics != nullptr ? physics->gravity() : kDefaultGravity;
}

void Physics::setGravity(const Vector3& gravity) {
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        physics->setGravity(gravity);
    }
}

}  // namespace engine
