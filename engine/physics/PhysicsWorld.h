#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;
class Collider2D;
class Component;
class PhysicsEvents;
class PhysicsScene;
class Rigidbody;

// The physics scene of the world: mirrors live colliders and bodies into the simulation, steps
// it at each physics tick and then delivers trigger, collision and 2D overlap events. Poses that
// game code writes to transforms are picked up before each step and before each query, so a
// teleported body is there at once.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics scene, or null when the world has none.
    static PhysicsWorld* current();
    // The same, logging an error that names the component's object when there is none.
    static PhysicsWorld* forComponent(const Component& component);

    void physicsStep(float fixedDeltaTime) override;

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, QueryTriggers triggers);
    Vector3 gravity() const;
    void setGravity(const Vector3& gravity);

    // Called by the physics components when their live state or shape changes.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider2D(Collider2D& collider);
    void removeCollider2D(Collider2D& collider);

private:
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<PhysicsEvents> events_;  // reads scene_, so goes first
};

}  // namespace engine
