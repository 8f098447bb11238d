#pragma once

// The records that tie scene components to their simulation objects. Each simulation object
// carries a user index saying which record its user pointer leads to, so contacts and ray hits
// lead back to the collider they touched.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

constexpr int kStaticSolidGroup = 1;
constexpr int kStaticTriggerGroup = 2;
constexpr int kBodyGroup = 4;
constexpr int kEverything = kStaticSolidGroup | kStaticTriggerGroup | kBodyGroup;

constexpr int kColliderObject = 1;  // user index of simulation objects owned by a collider
constexpr int kBodyObject = 2;      // user index of a Rigidbody's simulation body

struct BodyEntry;

// Where two shapes come closest: a point on the second, the normal there towards the first, and
// their distance (negative while they interpenetrate).
struct SurfaceGap {
    btVector3 pointOnSecond;
    btVector3 normalOnSecond;
    btScalar distance = 0;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept at hand for the per-query sync
    ObjectId id;
    BodyEntry* body = nullptr;
    bool placed = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers only
    int childIndex = -1;                        // in the body's compound, for its solid colliders
    std::uint64_t stamp = 0;
    Vector3 scale;
    // A solid collider without a body that game code moves: its object is a kinematic body,
    // swept to each new pose so that it pushes what it moves into, until it has stood still for
    // a while (stillSteps).
    bool sweeps = false;
    int stillSteps = 0;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    ObjectId id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderEntry*> solids;  // the compound's children, in order
    std::uint64_t stamp = 0;
    bool moved = false;  // a move request placed it this step
    // Its parent's pose when the simulation last wrote this body's: a parent that moved since
    // carried the body along.
    ObjectId parent;
    btTransform parentPose = btTransform::getIdentity();
    // The velocity lent for this step by the swept body that carries it.
    btVector3 lent{0, 0, 0};
    // Velocities going into the step: a collision reports how fast the bodies met, not how
    // they moved once the solver separated them.
    btVector3 linearBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
};

// The simulation object a collider takes part through: its own, or its body's.
inline const btCollisionObject* simulationObject(const ColliderEntry& entry) {
    return entry.object            ? entry.object.get()
           : entry.body != nullptr ? entry.body->rigid.get()
                                   : nullptr;
}

inline std::uint64_t keyOf(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// What owns a simulation object, for the dispatcher and the event readers.
inline BodyEntry* bodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) {
        return static_cast<BodyEntry*>(object->getUserPointer());
    }
    return static_cast<ColliderEntry*>(object->getUserPointer())->body;
}

inline bool isTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The collider behind a contact or ray hit on a simulation object; childIndex picks the part of
// a body's compound.
inline ColliderEntry* colliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    const BodyEntry* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->solids.size()) {
        return body->solids.empty() ? nullptr : body->solids.front();
    }
    return body->solids[static_cast<std::size_t>(childIndex)];
}

}  // namespace engine
