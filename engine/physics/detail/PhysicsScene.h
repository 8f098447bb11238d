#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/EventDispatcher.h"
#include "engine/physics/detail/SimulationEntries.h"

namespace engine {

class Collider;

// The scene's mirror in the simulation: one record per live collider and body, placed into the
// simulation lazily and kept in step with the transforms both ways.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The phases of a step, in order: game code's poses in, body requests in, simulate, poses
    // and velocities back out to the bodies.
    void syncPoses();
    void applyRequests();
    void simulate(float fixedDeltaTime);
    void writeBack();

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, QueryTriggers triggers);
    Vector3 gravity() const;
    void setGravity(const Vector3& gravity);

    void addCollider(Collider& collider);
    // False when the collider was not in the scene.
    bool removeCollider(Collider& collider);
    // Rebuilds a collider whose shape or trigger flag changed, keeping its place in the scene.
    void reshapeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);

    // The live collider with this id, or null; for the event reader.
    ColliderEntry* collider(ObjectId id) const;
    // The closest points of two solid colliders at their present poses, when they lie no
    // further apart than within; for contacts the library dropped while the shapes still touch.
    std::optional<SurfaceGap> gapWithin(const ColliderEntry& a, const ColliderEntry& b,
                                        btScalar within) const;
    // Holds the contact manifolds of the last step.
    const btCollisionDispatcher& dispatcher() const { return dispatcher_; }

private:
    BodyEntry* bodyFor(const Collider& collider) const;
    void place(ColliderEntry& entry);
    void unplace(ColliderEntry& entry);
    void placePending();

    btRigidBody* sweptObject(ColliderEntry& entry, const btTransform& from);
    void startSweeping(ColliderEntry& entry);
    void settleStillColliders();
    void addObject(ColliderEntry& entry, const btTransform& pose);

    static btTransform requestedPose(const BodyEntry& entry);
    bool sweepKinematic(BodyEntry& entry);
    void clearTriggerContacts();
    void lendCarrierVelocities(btScalar step);
    void returnCarrierVelocities(btScalar step);
    static std::optional<btVector3> carrierVelocity(const BodyEntry& entry, btScalar step);
    static btVector3 sweepVelocity(const btRigidBody& kinematic, const btVector3& at,
                                   btScalar step);

    void rebuildCompound(BodyEntry& entry);
    void configure(BodyEntry& entry);
    void teleport(BodyEntry& entry, const btTransform& pose);
    void syncBody(BodyEntry& entry);
    void readKinematicVelocities(btScalar step);
    void applyRequests(BodyEntry& entry);
    static void applyForce(btRigidBody& rigid, const Rigidbody::PendingForce& f);
    void writeBack(BodyEntry& entry);

    void syncCollider(ColliderEntry& entry);
    bool anyTransformMoved();

    static btDefaultCollisionConstructionInfo poolSizes();

    btDefaultCollisionConfiguration configuration_{poolSizes()};
    EventDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;

    std::unordered_map<std::uint64_t, std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<ColliderEntry*> colliderOrder_;  // registration order, for deterministic work
    std::vector<ColliderEntry*> swept_;          // solid colliders without a body that sweep
    std::unordered_map<std::uint64_t, std::unique_ptr<BodyEntry>> bodies_;
    std::vector<BodyEntry*> bodyOrder_;
    std::vector<std::pair<int, BodyEntry*>> writeOrder_;  // bodies by depth, for the write-back
    bool placementPending_ = false;
    bool sweeping_ = false;  // something sweeps in the next step
    std::uint64_t lastSeenStamp_ = 0;

    // Declared last: goes first, while the objects it holds still exist.
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace engine
