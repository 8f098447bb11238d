#include "engine/physics/PhysicsWorld.h"

// How the scene maps onto the simulation:
// - A Rigidbody is one simulated body whose shape is a compound of the solid colliders on its
//   object and its children (down to the next body). Its object's transform is written from the
//   simulation after each step; a transform changed by game code since then teleports the body.
// - Static solid colliders and every trigger are simulation objects of their own. Triggers
//   never respond to contacts; a trigger on a body follows its transform.
// - Filter groups keep static shapes from being paired with each other; every other pair is
//   tested when it has a body. The dispatcher below lets kinematic and sleeping bodies overlap
//   triggers, which the simulation would otherwise skip as "nothing moves".
// - Events are read from the contact manifolds after the step and diffed against the last
//   step's sets (see ColliderPair.h).

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kStaticSolidGroup = 1;
constexpr int kStaticTriggerGroup = 2;
constexpr int kBodyGroup = 4;
constexpr int kEverything = kStaticSolidGroup | kStaticTriggerGroup | kBodyGroup;

constexpr int kColliderObject = 1;  // user index of simulation objects owned by a collider
constexpr int kBodyObject = 2;      // user index of a Rigidbody's simulation body

// Contacts this close count as touching, so resting bodies do not flicker in and out of contact.
constexpr btScalar kTouchingDistance = 0.01;
constexpr btScalar kMaximumBoxMargin = 0.04;
constexpr float kFarRay = 1.0e6f;

btVector3 toBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 fromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
Quaternion fromBullet(const btQuaternion& q) {
    return Quaternion{static_cast<float>(q.x()), static_cast<float>(q.y()),
                      static_cast<float>(q.z()), static_cast<float>(q.w())}
        .normalized();
}

Vector3 absolute(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

std::uint64_t keyOf(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& geometry,
                                            const Vector3& objectScale) {
    const Vector3 scale = absolute(objectScale);
    switch (geometry.shape) {
        case ColliderShape::Box: {
            const Vector3 half = Vector3::scale(absolute(geometry.size), scale) * 0.5f;
            auto box = std::make_unique<btBoxShape>(toBullet(half));
            // The margin lies inside the box; thin boxes need a thinner one.
            box->setMargin(
                std::min<btScalar>(kMaximumBoxMargin, std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::abs(geometry.radius) *
                                                   std::max({scale.x, scale.y, scale.z}));
        case ColliderShape::Capsule: {
            const float radius = std::abs(geometry.radius) * std::max(scale.x, scale.z);
            const float height = std::abs(geometry.height) * scale.y;
            return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
        }
    }
    return nullptr;
}

btTransform objectPose(const Transform& t) {
    return btTransform(toBullet(t.rotation()), toBullet(t.position()));
}

btTransform colliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    const Quaternion rotation = t.rotation();
    const Vector3 offset = rotation * Vector3::scale(collider.center(), t.lossyScale());
    return btTransform(toBullet(rotation), toBullet(t.position() + offset));
}

struct BodyEntry;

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
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    ObjectId id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderEntry*> solids;  // the compound's children, in order
    std::uint64_t stamp = 0;
    bool moved = false;  // a move request placed it this step
    // Velocities going into the step: a collision reports how fast the bodies met, not how
    // they moved once the solver separated them.
    btVector3 linearBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
};

// What owns a simulation object, for the dispatcher and the event readers.
BodyEntry* bodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) {
        return static_cast<BodyEntry*>(object->getUserPointer());
    }
    return static_cast<ColliderEntry*>(object->getUserPointer())->body;
}

bool isTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The collider behind a contact or ray hit on a simulation object; childIndex picks the part of
// a body's compound.
ColliderEntry* colliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    const BodyEntry* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->solids.size()) {
        return body->solids.empty() ? nullptr : body->solids.front();
    }
    return body->solids[static_cast<std::size_t>(childIndex)];
}

class EventDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const BodyEntry* bodyA = bodyOf(a);
        const BodyEntry* bodyB = bodyOf(b);
        if (bodyA == bodyB) {
            return false;  // two static shapes, or a body and its own triggers
        }
        if (isTriggerObject(a) || isTriggerObject(b)) {
            return true;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, bool hitTriggers)
        : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers) {
        m_collisionFilterGroup = kEverything;
        m_collisionFilterMask = kEverything;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers_ || !isTriggerObject(object);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        childIndex =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    bool hitTriggers_;
};

// Touching solid colliders of one step, the lower collider id first.
struct ContactRecord {
    ColliderPair pair;
    std::vector<ContactPoint> points;  // normals point towards the first collider
    Vector3 relativeVelocity;          // first minus second
};

enum class EventKind {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionExit,
    Enter2D,
    Exit2D
};

struct PendingEvent {
    EventKind kind;
    ColliderPair pair;
    ContactRecord contact;
};

// Snapshot of an object's behaviours as handles: handlers may destroy or deactivate things.
std::vector<Ref<Behaviour>> behavioursOf(GameObject& object) {
    std::vector<Ref<Behaviour>> found;
    for (const auto& component : object.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            found.emplace_back(behaviour);
        }
    }
    return found;
}

}  // namespace

struct PhysicsWorld::Scene {
    btDefaultCollisionConfiguration configuration;
    EventDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;

    std::unordered_map<std::uint64_t, std::unique_ptr<ColliderEntry>> colliders;
    std::vector<ColliderEntry*> colliderOrder;  // registration order, for deterministic work
    std::unordered_map<std::uint64_t, std::unique_ptr<BodyEntry>> bodies;
    std::vector<BodyEntry*> bodyOrder;
    std::vector<Collider2D*> colliders2D;
    bool placementPending = false;
    std::uint64_t lastSeenStamp = 0;

    std::vector<ColliderPair> triggerPairs;
    std::vector<ContactRecord> contacts;
    std::vector<ColliderPair> pairs2D;

    // Declared last: goes first, while the objects it holds still exist.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    Scene() {
        dynamics.setGravity(toBullet(Physics::kDefaultGravity));
        // Static shapes keep their bounds until we move them; only active bodies are refreshed.
        dynamics.setForceUpdateAllAabbs(false);
    }
    ~Scene() {
        for (ColliderEntry* entry : colliderOrder) {
            if (entry->object) {
                dynamics.removeCollisionObject(entry->object.get());
            }
        }
        for (BodyEntry* entry : bodyOrder) {
            dynamics.removeRigidBody(entry->rigid.get());
        }
    }

    ColliderEntry* collider(ObjectId id) const {
        const auto it = colliders.find(keyOf(id));
        return it != colliders.end() ? it->second.get() : nullptr;
    }

    // ---- Placing colliders ----------------------------------------------------------------

    BodyEntry* bodyFor(const Collider& collider) const {
        for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
            if (const Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>()) {
                const auto it = bodies.find(keyOf(rb->id()));
                return it != bodies.end() ? it->second.get() : nullptr;
            }
        }
        return nullptr;
    }

    void unplace(ColliderEntry& entry) {
        if (entry.object) {
            dynamics.removeCollisionObject(entry.object.get());
            entry.object.reset();
        }
        if (entry.body != nullptr && entry.childIndex >= 0) {
            std::erase(entry.body->solids, &entry);
            rebuildCompound(*entry.body);
        }
        entry.body = nullptr;
        entry.childIndex = -1;
        entry.placed = false;
        entry.collider->attachedRigidbody_ = nullptr;
    }

    void place(ColliderEntry& entry) {
        Collider& collider = *entry.collider;
        entry.body = bodyFor(collider);
        entry.collider->attachedRigidbody_ = entry.body != nullptr ? entry.body->body : nullptr;
        entry.scale = collider.transform().lossyScale();
        entry.shape = makeShape(collider.geometry(), entry.scale);
        entry.stamp = collider.transform().worldChangeStamp();
        entry.placed = true;
        if (entry.body != nullptr && !collider.isTrigger()) {
            entry.body->solids.push_back(&entry);
            rebuildCompound(*entry.body);
            return;
        }
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionShape(entry.shape.get());
        entry.object->setUserIndex(kColliderObject);
        entry.object->setUserPointer(&entry);
        entry.object->setWorldTransform(colliderPose(collider));
        if (collider.isTrigger()) {
            entry.object->setCollisionFlags(entry.object->getCollisionFlags() |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // A sleeping trigger would miss bodies that fell asleep inside it.
            entry.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        const int group = entry.body != nullptr  ? kBodyGroup
                          : collider.isTrigger() ? kStaticTriggerGroup
                                                 : kStaticSolidGroup;
        dynamics.addCollisionObject(entry.object.get(), group,
                                    group == kBodyGroup ? kEverything : kBodyGroup);
    }

    void placePending() {
        if (!placementPending) {
            return;
        }
        placementPending = false;
        for (ColliderEntry* entry : colliderOrder) {
            if (!entry->placed) {
                place(*entry);
            }
        }
    }

    // ---- Bodies -----------------------------------------------------------------------------

    void rebuildCompound(BodyEntry& entry) {
        auto compound =
            std::make_unique<btCompoundShape>(false, static_cast<int>(entry.solids.size()));
        const btTransform toBody = entry.rigid->getWorldTransform().inverse();
        for (std::size_t i = 0; i < entry.solids.size(); ++i) {
            ColliderEntry& part = *entry.solids[i];
            part.childIndex = static_cast<int>(i);
            compound->addChildShape(toBody * colliderPose(*part.collider), part.shape.get());
        }
        entry.rigid->setCollisionShape(compound.get());
        if (btBroadphaseProxy* proxy = entry.rigid->getBroadphaseHandle()) {
            dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy,
                                                                                     &dispatcher);
            dynamics.updateSingleAabb(entry.rigid.get());
        }
        entry.compound = std::move(compound);
        configure(entry);
    }

    void configure(BodyEntry& entry) {
        Rigidbody& body = *entry.body;
        btRigidBody& rigid = *entry.rigid;
        const bool inWorld = rigid.getBroadphaseHandle() != nullptr;
        if (inWorld) {
            dynamics.removeRigidBody(&rigid);
        }
        const btScalar mass = body.isKinematic() ? 0.0 : std::max(1e-4f, body.mass());
        btVector3 inertia(0, 0, 0);
        if (!body.isKinematic()) {
            if (entry.solids.empty()) {
                btSphereShape(0.5).calculateLocalInertia(mass, inertia);
            } else {
                entry.compound->calculateLocalInertia(mass, inertia);
            }
        }
        rigid.setMassProps(mass, inertia);
        int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.isKinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        rigid.setCollisionFlags(flags);
        rigid.setFlags(body.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        rigid.setAngularFactor(btVector3(body.freezeRotationX() ? 0 : 1,
                                         body.freezeRotationY() ? 0 : 1,
                                         body.freezeRotationZ() ? 0 : 1));
        rigid.updateInertiaTensor();
        dynamics.addRigidBody(&rigid, kBodyGroup, kEverything);
        if (!body.useGravity()) {
            rigid.setGravity(btVector3(0, 0, 0));
        }
        if (body.isKinematic()) {
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.activate(true);
        }
        body.settingsChanged_ = false;
    }

    void teleport(BodyEntry& entry, const btTransform& pose) {
        entry.rigid->setWorldTransform(pose);
        entry.rigid->setInterpolationWorldTransform(pose);
        entry.rigid->activate(true);
        dynamics.updateSingleAabb(entry.rigid.get());
    }

    // Game code moved the body's transform since the simulation last wrote it.
    void syncBody(BodyEntry& entry) {
        const Transform& t = entry.body->transform();
        const std::uint64_t stamp = t.worldChangeStamp();
        if (stamp != entry.stamp) {
            entry.stamp = stamp;
            teleport(entry, objectPose(t));
        }
    }

    void applyRequests(BodyEntry& entry) {
        Rigidbody& body = *entry.body;
        btRigidBody& rigid = *entry.rigid;
        if (body.settingsChanged_) {
            configure(entry);
        }
        if (body.velocityChanged_ && !body.isKinematic()) {
            rigid.setLinearVelocity(toBullet(body.velocity_));
            rigid.setAngularVelocity(toBullet(body.angularVelocity_));
            rigid.activate(true);
        }
        body.velocityChanged_ = false;
        if (body.targetPosition_ || body.targetRotation_) {
            btTransform target = rigid.getWorldTransform();
            if (body.targetPosition_) {
                target.setOrigin(toBullet(*body.targetPosition_));
            }
            if (body.targetRotation_) {
                target.setRotation(toBullet(*body.targetRotation_));
            }
            if (body.isKinematic()) {
                // The step derives the sweep's velocity from the last pose to this one.
                rigid.setWorldTransform(target);
            } else {
                teleport(entry, target);
            }
            entry.moved = true;
            body.targetPosition_.reset();
            body.targetRotation_.reset();
        }
        if (!body.isKinematic()) {
            for (const Rigidbody::PendingForce& f : body.forces_) {
                applyForce(rigid, f);
            }
        }
        body.forces_.clear();
        if (body.sleepRequest_ && !body.isKinematic()) {
            if (*body.sleepRequest_) {
                rigid.setActivationState(ISLAND_SLEEPING);
                rigid.setLinearVelocity(btVector3(0, 0, 0));
                rigid.setAngularVelocity(btVector3(0, 0, 0));
            } else {
                rigid.activate(true);
            }
        }
        body.sleepRequest_.reset();
        entry.linearBefore = rigid.getLinearVelocity();
        entry.angularBefore = rigid.getAngularVelocity();
    }

    static void applyForce(btRigidBody& rigid, const Rigidbody::PendingForce& f) {
        const btVector3 force = toBullet(f.force);
        const bool impulse = f.mode == ForceMode::Impulse;
        if (f.position) {
            const btVector3 arm = toBullet(*f.position) - rigid.getCenterOfMassPosition();
            impulse ? rigid.applyImpulse(force, arm) : rigid.applyForce(force, arm);
        } else {
            impulse ? rigid.applyCentralImpulse(force) : rigid.applyCentralForce(force);
        }
        rigid.activate(true);
    }

    void writeBack(BodyEntry& entry) {
        Rigidbody& body = *entry.body;
        const btRigidBody& rigid = *entry.rigid;
        if (entry.moved || (!body.isKinematic() && rigid.isActive())) {
            const btTransform& pose = rigid.getWorldTransform();
            body.transform().setPositionAndRotation(fromBullet(pose.getOrigin()),
                                                    fromBullet(pose.getRotation()));
            entry.stamp = body.transform().worldChangeStamp();
        }
        entry.moved = false;
        body.velocity_ = fromBullet(rigid.getLinearVelocity());
        body.angularVelocity_ = fromBullet(rigid.getAngularVelocity());
        body.sleeping_ = rigid.getActivationState() == ISLAND_SLEEPING;
    }

    // ---- Colliders following their objects --------------------------------------------------

    void syncCollider(ColliderEntry& entry) {
        const Transform& t = *entry.transform;
        const std::uint64_t stamp = t.worldChangeStamp();
        if (stamp == entry.stamp) {
            return;
        }
        entry.stamp = stamp;
        const Vector3 scale = t.lossyScale();
        const bool rescaled = scale != entry.scale;
        if (rescaled) {
            entry.scale = scale;
            entry.shape = makeShape(entry.collider->geometry(), scale);
        }
        if (entry.object) {
            if (rescaled) {
                entry.object->setCollisionShape(entry.shape.get());
            }
            entry.object->setWorldTransform(colliderPose(*entry.collider));
            dynamics.updateSingleAabb(entry.object.get());
        } else if (rescaled) {
            rebuildCompound(*entry.body);
        } else if (t.gameObject() != entry.body->body->gameObject()) {
            // A child object moved relative to its body.
            const btTransform local =
                entry.body->rigid->getWorldTransform().inverse() * colliderPose(*entry.collider);
            entry.body->compound->updateChildTransform(entry.childIndex, local);
            dynamics.updateSingleAabb(entry.body->rigid.get());
        }
    }

    // Whether any transform moved since the last call: when none did, a query can skip walking
    // every collider.
    bool anyTransformMoved() {
        const std::uint64_t now = Transform::lastChangeStamp();
        const bool moved = now != lastSeenStamp;
        lastSeenStamp = now;
        return moved;
    }

    // Brings the simulation up to date with poses written by game code.
    void syncPoses() {
        const bool moved = anyTransformMoved();
        if (!moved && !placementPending) {
            return;
        }
        placePending();
        for (BodyEntry* entry : bodyOrder) {
            syncBody(*entry);
        }
        for (ColliderEntry* entry : colliderOrder) {
            syncCollider(*entry);
        }
    }

    // ---- Reading events ---------------------------------------------------------------------

    std::vector<ColliderPair> collectOverlaps(std::vector<ContactRecord>& touching) {
        std::vector<ColliderPair> overlapping;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            const bool trigger = isTriggerObject(a) || isTriggerObject(b);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                const ColliderEntry* ca = colliderOf(a, point.m_index0);
                const ColliderEntry* cb = colliderOf(b, point.m_index1);
                if (ca == nullptr || cb == nullptr) {
                    continue;
                }
                if (trigger) {
                    if (point.getDistance() <= 0) {
                        overlapping.push_back(ColliderPair::of(ca->id, cb->id));
                    }
                } else if (point.getDistance() <= kTouchingDistance) {
                    addContact(touching, *ca, *cb, a, b, point);
                }
            }
        }
        std::sort(overlapping.begin(), overlapping.end());
        overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
        std::sort(touching.begin(), touching.end(),
                  [](const ContactRecord& x, const ContactRecord& y) { return x.pair < y.pair; });
        mergeSamePairs(touching);
        return overlapping;
    }

    static void addContact(std::vector<ContactRecord>& touching, const ColliderEntry& ca,
                           const ColliderEntry& cb, const btCollisionObject* a,
                           const btCollisionObject* b, const btManifoldPoint& point) {
        const ColliderPair pair = ColliderPair::of(ca.id, cb.id);
        const bool aFirst = pair.first == ca.id;
        const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5;
        const btVector3 normalTowardsA = point.m_normalWorldOnB;
        const btVector3 velocity = velocityAt(a, at) - velocityAt(b, at);
        ContactRecord record{pair, {}, fromBullet(aFirst ? velocity : -velocity)};
        record.points.push_back({fromBullet(at),
                                 fromBullet(aFirst ? normalTowardsA : -normalTowardsA),
                                 static_cast<float>(point.getDistance())});
        touching.push_back(std::move(record));
    }

    static btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
        if (object->getUserIndex() != kBodyObject) {
            return btVector3(0, 0, 0);
        }
        const BodyEntry& entry = *static_cast<const BodyEntry*>(object->getUserPointer());
        const btVector3 arm = point - entry.rigid->getCenterOfMassPosition();
        return entry.linearBefore + entry.angularBefore.cross(arm);
    }

    static void mergeSamePairs(std::vector<ContactRecord>& touching) {
        std::vector<ContactRecord> merged;
        for (ContactRecord& record : touching) {
            if (!merged.empty() && merged.back().pair == record.pair) {
                merged.back().points.insert(merged.back().points.end(), record.points.begin(),
                                            record.points.end());
            } else {
                merged.push_back(std::move(record));
            }
        }
        touching = std::move(merged);
    }

    std::vector<ColliderPair> collectOverlaps2D() const {
        std::vector<ColliderPair> overlapping;
        for (std::size_t i = 0; i < colliders2D.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders2D.size(); ++j) {
                if (colliders2D[i]->overlaps(*colliders2D[j])) {
                    overlapping.push_back(
                        ColliderPair::of(colliders2D[i]->id(), colliders2D[j]->id()));
                }
            }
        }
        std::sort(overlapping.begin(), overlapping.end());
        return overlapping;
    }

    std::vector<PendingEvent> diffEvents(std::vector<ColliderPair> overlaps,
                                         std::vector<ContactRecord> touching,
                                         std::vector<ColliderPair> overlaps2D) {
        std::vector<PendingEvent> events;
        diffPairs(triggerPairs, overlaps, [&](const ColliderPair& pair, PairChange change, long) {
            const EventKind kind = change == PairChange::Began    ? EventKind::TriggerEnter
                                   : change == PairChange::Stayed ? EventKind::TriggerStay
                                                                  : EventKind::TriggerExit;
            events.push_back({kind, pair, {}});
        });
        std::vector<ColliderPair> before;
        std::vector<ColliderPair> now;
        for (const ContactRecord& record : contacts) {
            before.push_back(record.pair);
        }
        for (const ContactRecord& record : touching) {
            now.push_back(record.pair);
        }
        std::size_t previous = 0;
        diffPairs(before, now, [&](const ColliderPair& pair, PairChange change, long index) {
            while (previous < contacts.size() && contacts[previous].pair < pair) {
                ++previous;
            }
            if (change == PairChange::Began) {
                events.push_back(
                    {EventKind::CollisionEnter, pair, touching[static_cast<std::size_t>(index)]});
            } else if (change == PairChange::Ended) {
                ContactRecord last = contacts[previous];
                last.points.clear();
                events.push_back({EventKind::CollisionExit, pair, std::move(last)});
            }
        });
        diffPairs(pairs2D, overlaps2D, [&](const ColliderPair& pair, PairChange change, long) {
            if (change != PairChange::Stayed) {
                events.push_back(
                    {change == PairChange::Began ? EventKind::Enter2D : EventKind::Exit2D,
                     pair,
                     {}});
            }
        });
        triggerPairs = std::move(overlaps);
        contacts = std::move(touching);
        pairs2D = std::move(overlaps2D);
        return events;
    }

    // ---- Delivering events ------------------------------------------------------------------

    // Calls hook on every behaviour of the object, enabled or not, while the object stays active
    // and both colliders stay in the physics scene.
    template <class Hook>
    void deliverTo(GameObject* object, ObjectId self, ObjectId other, bool is2D, Hook&& hook) {
        if (object == nullptr) {
            return;
        }
        const Ref<GameObject> target(object);
        for (const Ref<Behaviour>& behaviour : behavioursOf(*object)) {
            if (!target || !target->activeInHierarchy() || !stillPresent(self, is2D) ||
                !stillPresent(other, is2D)) {
                return;
            }
            if (behaviour) {
                hook(*behaviour);
            }
        }
    }

    bool stillPresent(ObjectId id, bool is2D) const {
        if (!is2D) {
            return collider(id) != nullptr;
        }
        return std::any_of(colliders2D.begin(), colliders2D.end(),
                           [&](const Collider2D* c) { return c->id() == id; });
    }

    // A trigger event goes to the collider's object and, when the collider is on a child, to its
    // body's.
    static std::vector<GameObject*> triggerReceivers(const Collider& collider) {
        std::vector<GameObject*> receivers{collider.gameObject()};
        if (const Rigidbody* body = collider.attachedRigidbody();
            body != nullptr && body->gameObject() != collider.gameObject()) {
            receivers.push_back(body->gameObject());
        }
        return receivers;
    }

    static GameObject* collisionReceiver(const Collider& collider) {
        const Rigidbody* body = collider.attachedRigidbody();
        return body != nullptr ? body->gameObject() : collider.gameObject();
    }

    void deliverTrigger(EventKind kind, ObjectId selfId, ObjectId otherId) {
        ColliderEntry* self = collider(selfId);
        ColliderEntry* other = collider(otherId);
        if (self == nullptr || other == nullptr) {
            return;
        }
        const Ref<Collider> otherCollider(other->collider);
        for (GameObject* receiver : triggerReceivers(*self->collider)) {
            deliverTo(receiver, selfId, otherId, false, [&](Behaviour& b) {
                if (kind == EventKind::TriggerEnter) {
                    b.onTriggerEnter(*otherCollider);
                } else if (kind == EventKind::TriggerStay) {
                    b.onTriggerStay(*otherCollider);
                } else {
                    b.onTriggerExit(*otherCollider);
                }
            });
        }
    }

    void deliverCollision(EventKind kind, ObjectId selfId, ObjectId otherId,
                          const ContactRecord& record) {
        ColliderEntry* self = collider(selfId);
        ColliderEntry* other = collider(otherId);
        if (self == nullptr || other == nullptr) {
            return;
        }
        Collision collision;
        collision.collider = other->collider;
        collision.rigidbody = other->collider->attachedRigidbody();
        collision.gameObject = collisionReceiver(*other->collider);
        const bool selfFirst = record.pair.first == selfId;
        collision.relativeVelocity = selfFirst ? record.relativeVelocity : -record.relativeVelocity;
        for (ContactPoint point : record.points) {
            point.normal = selfFirst ? point.normal : -point.normal;
            collision.contacts.push_back(point);
        }
        deliverTo(collisionReceiver(*self->collider), selfId, otherId, false, [&](Behaviour& b) {
            kind == EventKind::CollisionEnter ? b.onCollisionEnter(collision)
                                              : b.onCollisionExit(collision);
        });
    }

    void deliver2D(EventKind kind, ObjectId selfId, ObjectId otherId) {
        auto* self = static_cast<Collider2D*>(Object::resolve(selfId));
        const Ref<Collider2D> other(static_cast<Collider2D*>(Object::resolve(otherId)));
        if (self == nullptr || !other) {
            return;
        }
        deliverTo(self->gameObject(), selfId, otherId, true, [&](Behaviour& b) {
            kind == EventKind::Enter2D ? b.onTriggerEnter2D(*other) : b.onTriggerExit2D(*other);
        });
    }

    // Each event reaches the first collider's side, then the second's.
    void deliver(const PendingEvent& event) {
        const ObjectId first = event.pair.first;
        const ObjectId second = event.pair.second;
        switch (event.kind) {
            case EventKind::TriggerEnter:
            case EventKind::TriggerStay:
            case EventKind::TriggerExit:
                deliverTrigger(event.kind, first, second);
                deliverTrigger(event.kind, second, first);
                break;
            case EventKind::CollisionEnter:
            case EventKind::CollisionExit:
                deliverCollision(event.kind, first, second, event.contact);
                deliverCollision(event.kind, second, first, event.contact);
                break;
            case EventKind::Enter2D:
            case EventKind::Exit2D:
                deliver2D(event.kind, first, second);
                deliver2D(event.kind, second, first);
                break;
        }
    }

    // A collider leaving the scene drops its pairs without events.
    void forget(ObjectId id) {
        std::erase_if(triggerPairs, [&](const ColliderPair& p) { return p.contains(id); });
        std::erase_if(contacts, [&](const ContactRecord& r) { return r.pair.contains(id); });
        std::erase_if(pairs2D, [&](const ColliderPair& p) { return p.contains(id); });
    }
};

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<Scene>()) {}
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
    Scene& s = *scene_;
    s.syncPoses();
    for (BodyEntry* entry : s.bodyOrder) {
        s.applyRequests(*entry);
    }
    s.dynamics.stepSimulation(fixedDeltaTime, 0);
    for (BodyEntry* entry : s.bodyOrder) {
        s.writeBack(*entry);
    }
    std::vector<ContactRecord> touching;
    std::vector<ColliderPair> overlaps = s.collectOverlaps(touching);
    const std::vector<PendingEvent> events =
        s.diffEvents(std::move(overlaps), std::move(touching), s.collectOverlaps2D());
    for (const PendingEvent& event : events) {
        s.deliver(event);
    }
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, QueryTriggers triggers) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f)) {
        return false;
    }
    Scene& s = *scene_;
    s.syncPoses();
    const float length = std::min(maxDistance, kFarRay);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * length);
    RayCallback result(from, to, triggers == QueryTriggers::Collide);
    s.dynamics.rayTest(from, to, result);
    if (!result.hasHit()) {
        return false;
    }
    const ColliderEntry* entry = colliderOf(result.m_collisionObject, result.childIndex);
    if (entry == nullptr) {
        return false;
    }
    hit.point = fromBullet(result.m_hitPointWorld);
    hit.normal = fromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = static_cast<float>(result.m_closestHitFraction) * length;
    hit.collider = entry->collider;
    hit.rigidbody = entry->collider->attachedRigidbody();
    return true;
}

Vector3 PhysicsWorld::gravity() const {
    return fromBullet(scene_->dynamics.getGravity());
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
    scene_->dynamics.setGravity(toBullet(gravity));
    for (BodyEntry* entry : scene_->bodyOrder) {
        if (!entry->body->useGravity()) {
            entry->rigid->setGravity(btVector3(0, 0, 0));
        }
        entry->rigid->activate(true);
    }
}

void PhysicsWorld::addCollider(Collider& collider) {
    Scene& s = *scene_;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->id = collider.id();
    s.colliderOrder.push_back(entry.get());
    s.colliders[keyOf(collider.id())] = std::move(entry);
    s.placementPending = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Scene& s = *scene_;
    const auto it = s.colliders.find(keyOf(collider.id()));
    if (it == s.colliders.end()) {
        return;
    }
    s.unplace(*it->second);
    std::erase(s.colliderOrder, it->second.get());
    s.forget(collider.id());
    s.colliders.erase(it);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    removeCollider(collider);
    addCollider(collider);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    Scene& s = *scene_;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    entry->id = body.id();
    entry->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0, nullptr, entry->compound.get());
    entry->rigid = std::make_unique<btRigidBody>(info);
    entry->rigid->setUserIndex(kBodyObject);
    entry->rigid->setUserPointer(entry.get());
    entry->rigid->setLinearVelocity(toBullet(body.velocity_));
    entry->rigid->setAngularVelocity(toBullet(body.angularVelocity_));
    const btTransform pose = objectPose(body.transform());
    entry->rigid->setWorldTransform(pose);
    entry->rigid->setInterpolationWorldTransform(pose);
    entry->stamp = body.transform().worldChangeStamp();
    BodyEntry& placed = *entry;
    s.bodyOrder.push_back(entry.get());
    s.bodies[keyOf(body.id())] = std::move(entry);
    s.configure(placed);
    // Colliders already in the scene below this object now move with it.
    for (ColliderEntry* collider : s.colliderOrder) {
        const Transform& t = collider->collider->transform();
        if (collider->placed && (&t == &body.transform() || t.isChildOf(body.transform()))) {
            s.unplace(*collider);
        }
    }
    s.placementPending = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    Scene& s = *scene_;
    const auto it = s.bodies.find(keyOf(body.id()));
    if (it == s.bodies.end()) {
        return;
    }
    BodyEntry& entry = *it->second;
    for (ColliderEntry* collider : s.colliderOrder) {
        if (collider->body == &entry) {
            if (collider->object) {
                s.dynamics.removeCollisionObject(collider->object.get());
                collider->object.reset();
            }
            collider->body = nullptr;
            collider->childIndex = -1;
            collider->placed = false;
            collider->collider->attachedRigidbody_ = nullptr;
        }
    }
    s.dynamics.removeRigidBody(entry.rigid.get());
    std::erase(s.bodyOrder, &entry);
    s.bodies.erase(it);
    s.placementPending = true;
}

void PhysicsWorld::addCollider2D(Collider2D& collider) {
    scene_->colliders2D.push_back(&collider);
}

void PhysicsWorld::removeCollider2D(Collider2D& collider) {
    std::erase(scene_->colliders2D, &collider);
    scene_->forget(collider.id());
}

}  // namespace engine
