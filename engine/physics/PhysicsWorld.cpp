#include "engine/physics/PhysicsWorld.h"

// The physics world is two parts stepped in order: PhysicsScene mirrors the scene's colliders
// and bodies into the simulation and back (detail/PhysicsScene.cpp tells how the scene maps onto
// it), and PhysicsEvents reads the step's overlaps and contacts and delivers the events
// (detail/PhysicsEvents.cpp, ColliderPair.h).

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsEvents.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<PhysicsScene>()), events_(std::make_unique<PhysicsEvents>(*scene_)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
    return World::exists() ? World::current().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::forComponent(const Component& component) {
    PhysicsWorld* physics = current();
    if (physics == nullptr) {
        Log::error("'" + component.name() +
                   "' has physics components but the world has no PhysicsWorld; they are ignored");
    }
    return physics;
}

void PhysicsWorld::physicsStep(float fixedDeltaTime) {
    // Poses written by game code since the last step teleport their bodies and colliders.
    scene_->syncPoses();
    // Settings, velocities, moves, forces and sleep requests made since the last step.
    scene_->applyRequests();
    scene_->simulate(fixedDeltaTime);
    // Bodies' transforms and velocities, so handlers below see where things are now.
    scene_->writeBack();
    // Read every set before delivering any event: handlers may change the scene.
    const std::vector<PendingEvent> events = events_->collect();
    events_->deliver(events);
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, QueryTriggers triggers) {
    return scene_->raycast(origin, direction, maxDistance, hit, triggers);
}

Vector3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
    scene_->setGravity(gravity);
}

void PhysicsWorld::addCollider(Collider& collider) {
    scene_->addCollider(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (scene_->removeCollider(collider)) {
        events_->forget(collider.id());
    }
}

// The collider keeps its pairs: the next step's events tell what its new shape touches.
void PhysicsWorld::colliderChanged(Collider& collider) {
    scene_->reshapeCollider(collider);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    scene_->addBody(body);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    scene_->removeBody(body);
}

void PhysicsWorld::addCollider2D(Collider2D& collider) {
    events_->addCollider2D(collider);
}

void PhysicsWorld::removeCollider2D(Collider2D& collider) {
    events_->removeCollider2D(collider);
}

}  // namespace engine
