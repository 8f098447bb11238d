#include "engine/physics/detail/PhysicsScene.h"

// How the scene maps onto the simulation:
// - A Rigidbody is one simulated body whose shape is a compound of the solid colliders on its
//   object and its children (down to the next body). Its object's transform is written from the
//   simulation after each step; a transform changed by game code since then teleports the body
//   (a kinematic one sweeps there, so it moves at that speed).
// - Static solid colliders and every trigger are simulation objects of their own. Triggers
//   never respond to contacts; a trigger on a body follows its transform. A solid collider
//   without a body that game code moves becomes a kinematic object, swept to its new pose at
//   each step so that it pushes what it moves into, and static again once it has stood still
//   for a second.
// - Kinematic move requests are applied to the transforms before the step, so that what rides
//   on the body (its children) is carried along first. A dynamic body carried by a parent that
//   moved since the last step borrows the velocity of the swept object carrying it for the
//   step: their contact then does not drag it a second time. Bodies are written back parents
//   first, so each keeps the pose the simulation gave it.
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
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFarRay = 1.0e6f;
// A kinematic body that game code moves further or turns further than this in one step jumped
// there (a reset, a respawn): it is placed, not swept, so nothing is flung by the speed such a
// move would have.
constexpr btScalar kLongestStep = 1.0;
constexpr btScalar kLargestTurn = SIMD_PI / 4;
// A swept collider still for this many steps (a second at the default step) is made static again,
// at most this many in one step.
constexpr int kStillStepsToSettle = 50;
constexpr int kSettlesAStep = 256;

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

// A collider scaled to nothing on some axis has no volume: nothing can touch it.
bool hasNoSize(const Vector3& scale) {
    return scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f;
}

// The transform a simulation object follows: its collider's, or its body's.
const Transform& ownerTransform(const btCollisionObject& object) {
    if (object.getUserIndex() == kBodyObject) {
        return static_cast<const BodyEntry*>(object.getUserPointer())->body->transform();
    }
    return *static_cast<const ColliderEntry*>(object.getUserPointer())->transform;
}

}  // namespace

// The library's default pools hold 4096 contact manifolds and pair algorithms each, 7 MB for
// every scene; a chapter has a few hundred pairs at most, and the pools grow from the heap when
// a scene needs more.
btDefaultCollisionConstructionInfo PhysicsScene::poolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return sizes;
}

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
    // Kinematic moves first and into the transforms, so that what rides on a kinematic body is
    // carried along before the other bodies' requests are read relative to their parents.
    bool swept = false;
    for (BodyEntry* entry : bodyOrder_) {
        if (entry->body->settingsChanged_) {
            configure(*entry);
        }
        swept = sweepKinematic(*entry) || swept;
    }
    if (swept) {
        syncPoses();
    }
    for (BodyEntry* entry : bodyOrder_) {
        applyRequests(*entry);
    }
}

void PhysicsScene::simulate(float fixedDeltaTime) {
    clearTriggerContacts();
    readKinematicVelocities(fixedDeltaTime);
    if (sweeping_) {
        lendCarrierVelocities(fixedDeltaTime);
    }
    dynamics_.stepSimulation(fixedDeltaTime, 0);
    if (sweeping_) {
        returnCarrierVelocities(fixedDeltaTime);
        sweeping_ = false;
    }
    settleStillColliders();
}

// A kinematic body's velocity for this step is that of its sweep, from the pose of the last step
// to where it was moved since; contacts read it before the step gives it to the body.
void PhysicsScene::readKinematicVelocities(btScalar step) {
    for (BodyEntry* entry : bodyOrder_) {
        const btRigidBody& rigid = *entry->rigid;
        if (!entry->body->isKinematic() ||
            (rigid.getInterpolationWorldTransform() == rigid.getWorldTransform() &&
             rigid.getLinearVelocity().isZero() && rigid.getAngularVelocity().isZero())) {
            continue;
        }
        btTransformUtil::calculateVelocity(rigid.getInterpolationWorldTransform(),
                                           rigid.getWorldTransform(), step, entry->linearBefore,
                                           entry->angularBefore);
    }
}

void PhysicsScene::writeBack() {
    // Parents first: writing a parent moves its children's transforms, which must then take the
    // poses the simulation gave them.
    writeOrder_.clear();
    for (BodyEntry* entry : bodyOrder_) {
        int depth = 0;
        for (const Transform* t = entry->body->transform().parent(); t != nullptr;
             t = t->parent()) {
            ++depth;
        }
        writeOrder_.emplace_back(depth, entry);
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, entry] : writeOrder_) {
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

// The velocity at a dynamic body's centre of the parent that moved it since the last step, or
// none when its parent did not move (or is not the one it had then).
std::optional<btVector3> PhysicsScene::carrierVelocity(const BodyEntry& entry, btScalar step) {
    const Transform* parent = entry.body->transform().parent();
    if (parent == nullptr || !(parent->gameObject()->id() == entry.parent)) {
        return std::nullopt;
    }
    const btTransform now = objectPose(*parent);
    if (now == entry.parentPose) {
        return std::nullopt;
    }
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(entry.parentPose, now, step, linear, angular);
    const btVector3 arm = entry.rigid->getCenterOfMassPosition() - now.getOrigin();
    return linear + angular.cross(arm);
}

// A dynamic body carried along by its parent borrows the velocity of a kinematic object it may
// touch that sweeps with it: one it rides under (an ancestor: a platform moved by request, or a
// moving collider without a body), or one that sweeps just as its parent moved.
void PhysicsScene::lendCarrierVelocities(btScalar step) {
    struct Rider {
        BodyEntry* entry;
        std::optional<btVector3> frameVelocity;
    };
    std::vector<Rider> riders;
    for (BodyEntry* entry : bodyOrder_) {
        entry->lent = btVector3(0, 0, 0);
        if (!entry->body->isKinematic() && entry->body->transform().parent() != nullptr) {
            riders.push_back({entry, carrierVelocity(*entry, step)});
        }
    }
    if (riders.empty()) {
        return;
    }
    const btBroadphasePairArray& pairs =
        broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        for (Rider& rider : riders) {
            const btCollisionObject* self = rider.entry->rigid.get();
            const btCollisionObject* other = a == self ? b : b == self ? a : nullptr;
            const btRigidBody* kinematic = other != nullptr ? btRigidBody::upcast(other) : nullptr;
            if (kinematic == nullptr || !kinematic->isKinematicObject() || isTriggerObject(other)) {
                continue;
            }
            const btVector3 at = rider.entry->rigid->getCenterOfMassPosition();
            const btVector3 sweep = sweepVelocity(*kinematic, at, step);
            if (sweep.isZero()) {
                continue;
            }
            const Transform& carrier = ownerTransform(*other);
            constexpr btScalar kSameVelocity = 1e-3;
            const bool above = &carrier != &rider.entry->body->transform() &&
                               rider.entry->body->transform().isChildOf(carrier);
            const bool alike =
                rider.frameVelocity && sweep.distance(*rider.frameVelocity) <=
                                           kSameVelocity * (1 + rider.frameVelocity->length());
            if (above || alike) {
                rider.entry->lent = sweep;
            }
        }
    }
    for (const Rider& rider : riders) {
        if (!rider.entry->lent.isZero()) {
            btRigidBody& rigid = *rider.entry->rigid;
            rigid.setLinearVelocity(rigid.getLinearVelocity() + rider.entry->lent);
            rigid.activate(true);
        }
    }
}

// The velocity at a point of a kinematic object swept from its last pose to its present one.
btVector3 PhysicsScene::sweepVelocity(const btRigidBody& kinematic, const btVector3& at,
                                      btScalar step) {
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(kinematic.getInterpolationWorldTransform(),
                                       kinematic.getWorldTransform(), step, linear, angular);
    return linear + angular.cross(at - kinematic.getWorldTransform().getOrigin());
}

// Takes back the borrowed motion: the body was carried there already by its parent.
void PhysicsScene::returnCarrierVelocities(btScalar step) {
    for (BodyEntry* entry : bodyOrder_) {
        if (entry->lent.isZero()) {
            continue;
        }
        btRigidBody& rigid = *entry->rigid;
        rigid.setLinearVelocity(rigid.getLinearVelocity() - entry->lent);
        btTransform pose = rigid.getWorldTransform();
        pose.setOrigin(pose.getOrigin() - entry->lent * step);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        entry->lent = btVector3(0, 0, 0);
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
    if (const Transform* parent = body.transform().parent()) {
        entry->parent = parent->gameObject()->id();
        entry->parentPose = objectPose(*parent);
    }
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
    if (entry.sweeps) {
        std::erase(swept_, &entry);
        entry.sweeps = false;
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
    if (entry.body == nullptr && !collider.isTrigger() &&
        hasNoSize(collider.transform().lossyScale())) {
        // Nothing can touch it; it is placed once it grows.
        entry.body = nullptr;
        entry.stamp = collider.transform().worldChangeStamp();
        return;
    }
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
    addObject(entry, colliderPose(collider));
}

// The collider's own simulation object at the pose: a trigger, or a solid collider without a body
// (static until it moves), or one on a body's object only as a trigger.
void PhysicsScene::addObject(ColliderEntry& entry, const btTransform& pose) {
    const Collider& collider = *entry.collider;
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserIndex(kColliderObject);
    entry.object->setUserPointer(&entry);
    entry.object->setWorldTransform(pose);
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

// Makes the collider's object a kinematic body at the pose from; the next step sweeps it from
// there to wherever it is placed meanwhile.
btRigidBody* PhysicsScene::sweptObject(ColliderEntry& entry, const btTransform& from) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0, nullptr, entry.shape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->setUserIndex(kColliderObject);
    rigid->setUserPointer(&entry);
    rigid->setWorldTransform(from);
    rigid->setInterpolationWorldTransform(from);
    btRigidBody* raw = rigid.get();
    entry.object = std::move(rigid);
    return raw;
}

// A static collider moved by game code: it sweeps while it moves.
void PhysicsScene::startSweeping(ColliderEntry& entry) {
    const btTransform from = entry.object->getWorldTransform();
    dynamics_.removeCollisionObject(entry.object.get());
    entry.sweeps = true;
    entry.stillSteps = 0;
    swept_.push_back(&entry);
    dynamics_.addRigidBody(sweptObject(entry, from), kStaticSolidGroup, kBodyGroup);
    entry.object->forceActivationState(DISABLE_DEACTIVATION);
}

// A swept collider that has stood still for a while is static again: the simulation moves and
// re-bounds every kinematic body at each step, while a static one costs nothing until something
// comes near it. A few at a time, so that a whole island coming to rest costs no long step.
void PhysicsScene::settleStillColliders() {
    int settled = 0;
    for (std::size_t i = 0; i < swept_.size();) {
        ColliderEntry& entry = *swept_[i];
        if (++entry.stillSteps < kStillStepsToSettle || settled == kSettlesAStep) {
            ++i;
            continue;
        }
        ++settled;
        swept_[i] = swept_.back();
        swept_.pop_back();
        const btTransform pose = entry.object->getWorldTransform();
        dynamics_.removeCollisionObject(entry.object.get());
        entry.sweeps = false;
        addObject(entry, pose);
    }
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
    // Offsets from the body's transform, not its simulated pose: game code may have moved the
    // object since the last step, and the body follows its transform only afterwards.
    const btTransform toBody = objectPose(entry.body->transform()).inverse();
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
    if (stamp == entry.stamp) {
        return;
    }
    entry.stamp = stamp;
    const btTransform pose = objectPose(t);
    const btTransform& from = entry.rigid->getInterpolationWorldTransform();
    if (entry.body->isKinematic() && from.getOrigin().distance(pose.getOrigin()) <= kLongestStep &&
        from.getRotation().angleShortestPath(pose.getRotation()) <= kLargestTurn) {
        // Moved or turned by game code as by a move request: it sweeps there from where the
        // last step left it, which gives it the speed of the move (what rests on it is carried
        // along or round, what it runs into is met at that speed).
        entry.rigid->setWorldTransform(pose);
        entry.rigid->activate(true);
        dynamics_.updateSingleAabb(entry.rigid.get());
        sweeping_ = true;
        return;
    }
    teleport(entry, pose);
}

// The pose a body's move request asks for; what it leaves out stays as it is.
btTransform PhysicsScene::requestedPose(const BodyEntry& entry) {
    btTransform target = entry.rigid->getWorldTransform();
    if (const std::optional<Vector3> position = entry.body->targetPosition()) {
        target.setOrigin(toBullet(*position));
    }
    if (const std::optional<Quaternion> rotation = entry.body->targetRotation()) {
        target.setRotation(toBullet(*rotation));
    }
    return target;
}

// A kinematic body's move request: the step sweeps it there from its last pose; its transform
// goes there now, carrying its children.
bool PhysicsScene::sweepKinematic(BodyEntry& entry) {
    Rigidbody& body = *entry.body;
    if (!body.isKinematic() || !body.hasMoveRequest()) {
        return false;
    }
    const btTransform target = requestedPose(entry);
    body.clearMoveRequest();
    sweeping_ = true;
    entry.rigid->setWorldTransform(target);
    body.transform().setPositionAndRotation(fromBullet(target.getOrigin()),
                                            fromBullet(target.getRotation()));
    entry.stamp = body.transform().worldChangeStamp();
    return true;
}

void PhysicsScene::applyRequests(BodyEntry& entry) {
    Rigidbody& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    if (body.velocityChanged_ && !body.isKinematic()) {
        rigid.setLinearVelocity(toBullet(body.velocity_));
        rigid.setAngularVelocity(toBullet(body.angularVelocity_));
        rigid.activate(true);
    }
    body.velocityChanged_ = false;
    if (body.hasMoveRequest()) {
        teleport(entry, requestedPose(entry));
        entry.moved = true;
        body.clearMoveRequest();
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
    // Kinematic bodies are where their transforms already say.
    if (!body.isKinematic() && (entry.moved || rigid.isActive())) {
        const btTransform& pose = rigid.getWorldTransform();
        body.transform().setPositionAndRotation(fromBullet(pose.getOrigin()),
                                                fromBullet(pose.getRotation()));
        entry.stamp = body.transform().worldChangeStamp();
    }
    entry.moved = false;
    const Transform* parent = body.transform().parent();
    entry.parent = parent != nullptr ? parent->gameObject()->id() : ObjectId{};
    entry.parentPose = parent != nullptr ? objectPose(*parent) : btTransform::getIdentity();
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
    if (!entry.placed) {
        // Shrunk to nothing before: back in the simulation once it has a size again.
        place(entry);
        return;
    }
    const Vector3 scale = t.lossyScale();
    const bool rescaled = scale != entry.scale;
    const bool solidAlone = entry.body == nullptr && !entry.collider->isTrigger();
    if (rescaled && solidAlone && hasNoSize(scale)) {
        // Shrunk to nothing (a piece hidden before it grows): out of the simulation while so,
        // so it costs nothing however it moves, and static again when it grows back.
        unplace(entry);
        entry.stamp = stamp;
        return;
    }
    if (rescaled) {
        entry.scale = scale;
        entry.shape = makeShape(entry.collider->geometry(), scale);
    }
    if (entry.object) {
        // A static collider that grows or shrinks stays static, even where that moves it (a
        // child of a growing object): a sweep would give it the speed of a move, and there is
        // none.
        if (solidAlone && !entry.sweeps && !rescaled &&
            !(entry.object->getWorldTransform() == colliderPose(*entry.collider))) {
            startSweeping(entry);
        }
        if (rescaled) {
            entry.object->setCollisionShape(entry.shape.get());
        }
        // A swept object keeps the pose the last step left it at as the sweep's start.
        sweeping_ = sweeping_ || entry.sweeps;
        entry.stillSteps = 0;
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
