#include "engine/physics/detail/PhysicsScene.h"

// How the scene maps onto the simulation:
// - A Rigidbody is one simulated body whose shape is a compound of the solid colliders on its
//   object and its children (down to the next body). Its object's transform is written from the
//   simulation after each step; a transform changed by game code since then teleports the body.
// - Static solid colliders and every trigger are simulation objects of their own. Triggers
//   never respond to contacts; a trigger on a body follows its transform.
// - Filter groups keep static shapes from being paired with each other; every other pair is
//   tested when it has a body. The dispatcher (EventDispatcher.h) lets kinematic and sleeping
//   bodies overlap triggers, which the simulation would otherwise skip as "nothing moves".
// - Colliders are placed lazily, before the next step or query, so a body added after its
//   colliders still gathers them into its compound.

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFarRay = 1.0e6f;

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

}  // namespace

PhysicsScene::PhysicsScene() {
    dynamics_.setGravity(toBullet(Physics::kDefaultGravity));
    // Static shapes keep their bounds until we move them; only active bodies are refreshed.
    dynamics_.setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    for (ColliderEntry* entry : colliderOrder_) {
        if (entry->object) {
            dynamics_.removeCollisionObject(entry->object.get());
        }
    }
    for (BodyEntry* entry : bodyOrder_) {
        dynamics_.removeRigidBody(entry->rigid.get());
    }
}

void PhysicsScene::applyRequests() {
    for (BodyEntry* entry : bodyOrder_) {
        applyRequests(*entry);
    }
}

void PhysicsScene::simulate(float fixedDeltaTime) {
    clearTriggerContacts();
    dynamics_.stepSimulation(fixedDeltaTime, 0);
}

void PhysicsScene::writeBack() {
    for (BodyEntry* entry : bodyOrder_) {
        writeBack(*entry);
    }
}

// Points in a trigger's manifolds are never solved, so the library keeps stale ones after the
// shapes part; cleared before each step, they tell only what this step finds, in step with the
// solid shapes.
void PhysicsScene::clearTriggerContacts() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        if (isTriggerObject(manifold->getBody0()) || isTriggerObject(manifold->getBody1())) {
            manifold->clearManifold();
        }
    }
}

bool PhysicsScene::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, QueryTriggers triggers) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f)) {
        return false;
    }
    syncPoses();
    const float length = std::min(maxDistance, kFarRay);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * length);
    RayCallback result(from, to, triggers == QueryTriggers::Collide);
    dynamics_.rayTest(from, to, result);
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

Vector3 PhysicsScene::gravity() const {
    return fromBullet(dynamics_.getGravity());
}

void PhysicsScene::setGravity(const Vector3& gravity) {
    dynamics_.setGravity(toBullet(gravity));
    for (BodyEntry* entry : bodyOrder_) {
        if (!entry->body->useGravity()) {
            entry->rigid->setGravity(btVector3(0, 0, 0));
        }
        entry->rigid->activate(true);
    }
}

void PhysicsScene::addCollider(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->id = collider.id();
    colliderOrder_.push_back(entry.get());
    colliders_[keyOf(collider.id())] = std::move(entry);
    placementPending_ = true;
}

bool PhysicsScene::removeCollider(Collider& collider) {
    const auto it = colliders_.find(keyOf(collider.id()));
    if (it == colliders_.end()) {
        return false;
    }
    unplace(*it->second);
    std::erase(colliderOrder_, it->second.get());
    colliders_.erase(it);
    return true;
}

void PhysicsScene::addBody(Rigidbody& body) {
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
    bodyOrder_.push_back(entry.get());
    bodies_[keyOf(body.id())] = std::move(entry);
    configure(placed);
    // Colliders already in the scene below this object now move with it.
    for (ColliderEntry* collider : colliderOrder_) {
        const Transform& t = collider->collider->transform();
        if (collider->placed && (&t == &body.transform() || t.isChildOf(body.transform()))) {
            unplace(*collider);
        }
    }
    placementPending_ = true;
}

void PhysicsScene::removeBody(Rigidbody& body) {
    const auto it = bodies_.find(keyOf(body.id()));
    if (it == bodies_.end()) {
        return;
    }
    BodyEntry& entry = *it->second;
    for (ColliderEntry* collider : colliderOrder_) {
        if (collider->body == &entry) {
            if (collider->object) {
                dynamics_.removeCollisionObject(collider->object.get());
                collider->object.reset();
            }
            collider->body = nullptr;
            collider->childIndex = -1;
            collider->placed = false;
            collider->collider->attachedRigidbody_ = nullptr;
        }
    }
    dynamics_.removeRigidBody(entry.rigid.get());
    std::erase(bodyOrder_, &entry);
    bodies_.erase(it);
    placementPending_ = true;
}

void PhysicsScene::reshapeCollider(Collider& collider) {
    const auto it = colliders_.find(keyOf(collider.id()));
    if (it != colliders_.end()) {
        unplace(*it->second);
        placementPending_ = true;
    }
}

std::optional<SurfaceGap> PhysicsScene::gapWithin(const ColliderEntry& a, const ColliderEntry& b,
                                                  btScalar within) const {
    if (!a.placed || !b.placed || a.collider->isTrigger() || b.collider->isTrigger()) {
        return std::nullopt;
    }
    const auto* shapeA = static_cast<const btConvexShape*>(a.shape.get());
    const auto* shapeB = static_cast<const btConvexShape*>(b.shape.get());
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(shapeA, shapeB, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = colliderPose(*a.collider);
    input.m_transformB = colliderPose(*b.collider);
    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    if (!closest.m_hasResult || closest.m_distance > within) {
        return std::nullopt;
    }
    return SurfaceGap{closest.m_pointInWorld, closest.m_normalOnBInWorld, closest.m_distance};
}

ColliderEntry* PhysicsScene::collider(ObjectId id) const {
    const auto it = colliders_.find(keyOf(id));
    return it != colliders_.end() ? it->second.get() : nullptr;
}

BodyEntry* PhysicsScene::bodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        if (const Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>()) {
            const auto it = bodies_.find(keyOf(rb->id()));
            return it != bodies_.end() ? it->second.get() : nullptr;
        }
    }
    return nullptr;
}

void PhysicsScene::unplace(ColliderEntry& entry) {
    if (entry.object) {
        dynamics_.removeCollisionObject(entry.object.get());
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

void PhysicsScene::place(ColliderEntry& entry) {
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
        // A sleeping trigger would miss bodies_ that fell asleep inside it.
        entry.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    const int group = entry.body != nullptr  ? kBodyGroup
                      : collider.isTrigger() ? kStaticTriggerGroup
                                             : kStaticSolidGroup;
    dynamics_.addCollisionObject(entry.object.get(), group,
                                 group == kBodyGroup ? kEverything : kBodyGroup);
}

void PhysicsScene::placePending() {
    if (!placementPending_) {
        return;
    }
    placementPending_ = false;
    for (ColliderEntry* entry : colliderOrder_) {
        if (!entry->placed) {
            place(*entry);
        }
    }
}

void PhysicsScene::rebuildCompound(BodyEntry& entry) {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(entry.solids.size()));
    const btTransform toBody = entry.rigid->getWorldTransform().inverse();
    for (std::size_t i = 0; i < entry.solids.size(); ++i) {
        ColliderEntry& part = *entry.solids[i];
        part.childIndex = static_cast<int>(i);
        compound->addChildShape(toBody * colliderPose(*part.collider), part.shape.get());
    }
    entry.rigid->setCollisionShape(compound.get());
    if (btBroadphaseProxy* proxy = entry.rigid->getBroadphaseHandle()) {
        dynamics_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy,
                                                                                  &dispatcher_);
        dynamics_.updateSingleAabb(entry.rigid.get());
    }
    entry.compound = std::move(compound);
    configure(entry);
}

void PhysicsScene::configure(BodyEntry& entry) {
    Rigidbody& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    const bool inWorld = rigid.getBroadphaseHandle() != nullptr;
    if (inWorld) {
        dynamics_.removeRigidBody(&rigid);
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
    rigid.setAngularFactor(btVector3(body.freezeRotationX() ? 0 : 1, body.freezeRotationY() ? 0 : 1,
                                     body.freezeRotationZ() ? 0 : 1));
    rigid.updateInertiaTensor();
    dynamics_.addRigidBody(&rigid, kBodyGroup, kEverything);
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

void PhysicsScene::teleport(BodyEntry& entry, const btTransform& pose) {
    entry.rigid->setWorldTransform(pose);
    entry.rigid->setInterpolationWorldTransform(pose);
    entry.rigid->activate(true);
    dynamics_.updateSingleAabb(entry.rigid.get());
}

// Game code moved the body's transform since the simulation last wrote it.
void PhysicsScene::syncBody(BodyEntry& entry) {
    const Transform& t = entry.body->transform();
    const std::uint64_t stamp = t.worldChangeStamp();
    if (stamp != entry.stamp) {
        entry.stamp = stamp;
        teleport(entry, objectPose(t));
    }
}

void PhysicsScene::applyRequests(BodyEntry& entry) {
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

void PhysicsScene::applyForce(btRigidBody& rigid, const Rigidbody::PendingForce& f) {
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

void PhysicsScene::writeBack(BodyEntry& entry) {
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

void PhysicsScene::syncCollider(ColliderEntry& entry) {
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
        dynamics_.updateSingleAabb(entry.object.get());
    } else if (rescaled) {
        rebuildCompound(*entry.body);
    } else if (t.gameObject() != entry.body->body->gameObject()) {
        // A child object moved relative to its body.
        const btTransform local =
            entry.body->rigid->getWorldTransform().inverse() * colliderPose(*entry.collider);
        entry.body->compound->updateChildTransform(entry.childIndex, local);
        dynamics_.updateSingleAabb(entry.body->rigid.get());
    }
}

// Whether any transform moved since the last call: when none did, a query can skip walking
// every collider.
bool PhysicsScene::anyTransformMoved() {
    const std::uint64_t now = Transform::lastChangeStamp();
    const bool moved = now != lastSeenStamp_;
    lastSeenStamp_ = now;
    return moved;
}

// Brings the simulation up to date with poses written by game code.
void PhysicsScene::syncPoses() {
    const bool moved = anyTransformMoved();
    if (!moved && !placementPending_) {
        return;
    }
    placePending();
    for (BodyEntry* entry : bodyOrder_) {
        syncBody(*entry);
    }
    for (ColliderEntry* entry : colliderOrder_) {
        syncCollider(*entry);
    }
}

}  // namespace engine
