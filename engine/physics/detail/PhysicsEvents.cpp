/*
 * Turns the state after a physics step into enter, stay and exit events in two phases. collect()
 * gathers sorted sets of trigger overlaps, solid contacts and 2D overlaps, compares them with the
 * sets kept from the last step, then keeps the new ones in their place. deliver() runs afterwards
 * and works from ids, looking colliders up again for each side of an event, because handlers may
 * remove things between calls. Removing a collider also purges its pairs from the kept sets.
 */
#include "engine/physics/detail/PhysicsEvents.h"

// Events are read from the contact manifolds after the step and diffed against the last step's
// sets (see ColliderPair.h). A manifold with a trigger on either side gives an overlap while its
// points interpenetrate; one between solid colliders gives a contact while its points lie within
// the touching distance. The 2D shapes are tested pair by pair, outside the simulation.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Contacts this close count as touching, so resting bodies do not flicker in and out of contact.
constexpr btScalar kTouchingDistance = 0.01;

// Velocity of the body's material at a world point: linear plus angular cross arm. Spinning at (0,
// 0, 2) with an arm of (1, 0, 0) adds (0, 2, 0). It uses the velocities stored in the entry, since
// the step has already changed the body's own by the time events are read. Objects that are not
// bodies count as at rest.
btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
    if (object->getUserIndex() != kBodyObject) {
        return btVector3(0, 0, 0);
    }
    const BodyEntry& entry = *static_cast<const BodyEntry*>(object->getUserPointer());
    const btVector3 arm = point - entry.rigid->getCenterOfMassPosition();
    return entry.linearBefore + entry.angularBefore.cross(arm);
}

// One contact point between collider ca (on object a) and cb (on b), at a point midway between
// the surfaces, with the normal on b's surface towards a.
void addContact(std::vector<ContactRecord>& touching, const ColliderEntry& ca,
                const ColliderEntry& cb, const btCollisionObject* a, const btCollisionObject* b,
                const btVector3& at, const btVector3& normalTowardsA, btScalar distance) {
    const ColliderPair pair = ColliderPair::of(ca.id, cb.id);
    // Records are kept from the pair's first collider's point of view: normal towards it, velocity
    // as first minus second. When ca is the pair's second collider, both signs flip here, and
    // deliverCollision flips them again for the second receiver.
    const bool aFirst = pair.first == ca.id;
    const btVector3 velocity = velocityAt(a, at) - velocityAt(b, at);
    ContactRecord record{pair, {}, fromBullet(aFirst ? velocity : -velocity)};
    record.points.push_back({fromBullet(at), fromBullet(aFirst ? normalTowardsA : -normalTowardsA),
                             static_cast<float>(distance)});
    touching.push_back(std::move(record));
}

// Orders by pair alone, so records of one pair end up adjacent in no particular order among
// themselves.
bool byPair(const ContactRecord& x, const ContactRecord& y) {
    return x.pair < y.pair;
}

// Needs input sorted by pair, as only the last merged record is compared. Two records of one pair
// with one point each become one record with two points, which keeps the relative velocity of
// whichever came first.
void mergeSamePairs(std::vector<ContactRecord>& touching) {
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

// A trigger event goes to the collider's object and, when the collider is on a child, to its
// body's. As handles: the first one's handlers may destroy the second.
std::vector<Ref<GameObject>> triggerReceivers(const Collider& collider) {
    std::vector<Ref<GameObject>> receivers{collider.gameObject()};
    if (const Rigidbody* body = collider.attachedRigidbody();
        body != nullptr && body->gameObject() != collider.gameObject()) {
        receivers.push_back(body->gameObject());
    }
    return receivers;
}

// A collision goes to one object only: the body's if there is one, otherwise the collider's.
// Unlike with triggers, a child collider's own object is not told when the body sits on a parent.
GameObject* collisionReceiver(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr ? body->gameObject() : collider.gameObject();
}

}  // namespace

std::vector<PendingEvent> PhysicsEvents::collect() {
    std::vector<ContactRecord> touching;
    // Fills touching as well as returning the trigger overlaps, so it has to run before
    // keepTouchingContacts, which searches that list. Both must finish before diffEvents, which
    // replaces the last step's sets they rely on.
    std::vector<ColliderPair> overlaps = collectOverlaps(touching);
    keepTouchingContacts(touching);
    return diffEvents(std::move(overlaps), std::move(touching), collectOverlaps2D());
}

void PhysicsEvents::deliver(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& event : events) {
        deliver(event);
    }
}

void PhysicsEvents::addCollider2D(Collider2D& collider) {
    colliders2D_.push_back(&collider);
}

void PhysicsEvents::removeCollider2D(Collider2D& collider) {
    std::erase(colliders2D_, &collider);
    // Without this, the next diff would find the pair missing and queue an exit event for a
    // collider that has gone.
    forget(collider.id());
}

// Erasing keeps the remaining elements in order, so the sets stay sorted for the next diff. A pair
// dropped here gets no exit event, and if the same collider comes back and still touches, it
// counts as a new enter.
void PhysicsEvents::forget(ObjectId id) {
    std::erase_if(triggerPairs_, [&](const ColliderPair& p) { return p.contains(id); });
    std::erase_if(contacts_, [&](const ContactRecord& r) { return r.pair.contains(id); });
    std::erase_if(pairs2D_, [&](const ColliderPair& p) { return p.contains(id); });
}

std::vector<ColliderPair> PhysicsEvents::collectOverlaps(
    std::vector<ContactRecord>& touching) const {
    std::vector<ColliderPair> overlapping;
    const btCollisionDispatcher& dispatcher = scene_.dispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        const bool trigger = isTriggerObject(a) || isTriggerObject(b);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The indices name the part of each object that was hit, so one manifold between two
            // bodies with several colliders can yield several pairs.
            const ColliderEntry* ca = colliderOf(a, point.m_index0);
            const ColliderEntry* cb = colliderOf(b, point.m_index1);
            if (ca == nullptr || cb == nullptr) {
                continue;
            }
            if (trigger) {
                // Triggers need real penetration, while solids get the tolerance: at a distance of
                // 0.005 a solid pair touches but a trigger pair does not overlap.
                if (point.getDistance() <= 0) {
                    overlapping.push_back(ColliderPair::of(ca->id, cb->id));
                }
            } else if (point.getDistance() <= kTouchingDistance) {
                // The midpoint of the two surface points is passed on. Bullet's normal on B points
                // towards A, as addContact expects.
                addContact(touching, *ca, *cb, a, b,
                           (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5,
                           point.m_normalWorldOnB, point.getDistance());
            }
        }
    }
    // Each penetrating point added its pair, so duplicates are normal here. std::unique removes
    // only neighbours and therefore needs the sort first.
    std::sort(overlapping.begin(), overlapping.end());
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
    std::sort(touching.begin(), touching.end(), byPair);
    mergeSamePairs(touching);
    return overlapping;
}

// The library drops a contact whose shapes part by a hair (through rounding, as a platform
// starts to move): a pair that touched on the last step and still lies within the touching
// distance keeps touching.
void PhysicsEvents::keepTouchingContacts(std::vector<ContactRecord>& touching) const {
    // Records added below go after this index, unsorted, so the binary search covers only the
    // first found elements. The iterators are taken afresh in each round because addContact may
    // reallocate the vector.
    const std::size_t found = touching.size();
    for (const ContactRecord& last : contacts_) {
        const auto same = std::lower_bound(
            touching.begin(), touching.begin() + static_cast<long>(found), last, byPair);
        if (same != touching.begin() + static_cast<long>(found) && same->pair == last.pair) {
            continue;
        }
        const ColliderEntry* first = scene_.collider(last.pair.first);
        const ColliderEntry* second = scene_.collider(last.pair.second);
        // Skips pairs with a collider no longer in the scene and pairs where neither side has a
        // body. A skipped pair stays out of touching and so counts as ended.
        if (first == nullptr || second == nullptr ||
            (first->body == nullptr && second->body == nullptr)) {
            continue;
        }
        if (const std::optional<SurfaceGap> gap =
                scene_.gapWithin(*first, *second, kTouchingDistance)) {
            // The gap's point lies on the second surface, and half the distance along the normal
            // brings it midway, matching the points taken from manifolds. A gap of 0.008 moves it
            // by 0.004.
            addContact(touching, *first, *second, simulationObject(*first),
                       simulationObject(*second),
                       gap->pointOnSecond + gap->normalOnSecond * (gap->distance * 0.5),
                       gap->normalOnSecond, gap->distance);
        }
    }
    // Sorted again because this list becomes contacts_, which the next step's diff walks in order.
    // No merge is needed: last step's list holds one record per pair, and pairs already found were
    // skipped.
    if (touching.size() != found) {
        std::sort(touching.begin(), touching.end(), byPair);
    }
}

std::vector<ColliderPair> PhysicsEvents::collectOverlaps2D() const {
    std::vector<ColliderPair> overlapping;
    for (std::size_t i = 0; i < colliders2D_.size(); ++i) {
        // Starting at i + 1 tests each pair once and no collider against itself, so four colliders
        // take six tests and the result needs no duplicate removal. The cost grows with the square
        // of the count.
        for (std::size_t j = i + 1; j < colliders2D_.size(); ++j) {
            if (colliders2D_[i]->overlaps(*colliders2D_[j])) {
                overlapping.push_back(
                    ColliderPair::of(colliders2D_[i]->id(), colliders2D_[j]->id()));
            }
        }
    }
    std::sort(overlapping.begin(), overlapping.end());
    return overlapping;
}

std::vector<PendingEvent> PhysicsEvents::diffEvents(std::vector<ColliderPair> overlaps,
                                                    std::vector<ContactRecord> touching,
                                                    std::vector<ColliderPair> overlaps2D) {
    std::vector<PendingEvent> events;
    // The trigger diff comes first, so trigger events are queued ahead of collision events, and
    // those ahead of 2D ones.
    diffPairs(triggerPairs_, overlaps, [&](const ColliderPair& pair, PairChange change, long) {
        const EventKind kind = change == PairChange::Began    ? EventKind::TriggerEnter
                               : change == PairChange::Stayed ? EventKind::TriggerStay
                                                              : EventKind::TriggerExit;
        events.push_back({kind, pair, {}});
    });
    // The diff works on bare pairs, so they are copied out of the records in the same order. An
    // index into now is therefore also an index into touching.
    std::vector<ColliderPair> before;
    std::vector<ColliderPair> now;
    for (const ContactRecord& record : contacts_) {
        before.push_back(record.pair);
    }
    for (const ContactRecord& record : touching) {
        now.push_back(record.pair);
    }
    std::size_t previous = 0;
    diffPairs(before, now, [&](const ColliderPair& pair, PairChange change, long index) {
        // Walks contacts_ alongside the diff, relying on pairs arriving in ascending order. With
        // contacts_ holding (1,2) and (3,4), an end reported for (3,4) moves previous from 0 to 1.
        // An ended pair came from contacts_, so the walk stops exactly on its record.
        while (previous < contacts_.size() && contacts_[previous].pair < pair) {
            ++previous;
        }
        if (change == PairChange::Began) {
            events.push_back(
                {EventKind::CollisionEnter, pair, touching[static_cast<std::size_t>(index)]});
        } else if (change == PairChange::Ended) {
            ContactRecord last = contacts_[previous];
            // An exit keeps the relative velocity of the last contact but carries no points. A
            // pair that stays in contact queues nothing, as solid contacts have no stay event.
            last.points.clear();
            events.push_back({EventKind::CollisionExit, pair, std::move(last)});
        }
    });
    diffPairs(pairs2D_, overlaps2D, [&](const ColliderPair& pair, PairChange change, long) {
        if (change != PairChange::Stayed) {
            events.push_back(
                {change == PairChange::Began ? EventKind::Enter2D : EventKind::Exit2D, pair, {}});
        }
    });
    // Replaced only after all three diffs, whose callbacks still read the old contacts_ and the
    // new touching.
    triggerPairs_ = std::move(overlaps);
    contacts_ = std::move(touching);
    pairs2D_ = std::move(overlaps2D);
    return events;
}

// Calls hook on every behaviour of the object, enabled or not, while the object stays active
// and both colliders stay in the physics scene.
template <class Hook>
void PhysicsEvents::deliverTo(const Ref<GameObject>& target, ObjectId self, ObjectId other,
                              bool is2D, Hook&& hook) {
    if (!target) {
        return;
    }
    for (const Ref<Behaviour>& behaviour : behavioursOf(*target)) {
        // Checked again before each behaviour, since the previous hook may have destroyed or
        // deactivated the target or removed either collider. Any of these ends delivery to this
        // object.
        if (!target || !target->activeInHierarchy() || !stillPresent(self, is2D) ||
            !stillPresent(other, is2D)) {
            return;
        }
        // A destroyed behaviour is skipped alone, and the ones after it still get the event.
        if (behaviour) {
            hook(*behaviour);
        }
    }
}

bool PhysicsEvents::stillPresent(ObjectId id, bool is2D) const {
    if (!is2D) {
        return scene_.collider(id) != nullptr;
    }
    return std::any_of(colliders2D_.begin(), colliders2D_.end(),
                       [&](const Collider2D* c) { return c->id() == id; });
}

void PhysicsEvents::deliverTrigger(EventKind kind, ObjectId selfId, ObjectId otherId) {
    ColliderEntry* self = scene_.collider(selfId);
    ColliderEntry* other = scene_.collider(otherId);
    // An earlier event's handler, or the first side's, may have removed either collider since
    // collect().
    if (self == nullptr || other == nullptr) {
        return;
    }
    // Copied into a handle because the entry may vanish once hooks run. Dereferencing it in the
    // hook relies on deliverTo having just checked that the collider is still present.
    const Ref<Collider> otherCollider(other->collider);
    // The full receiver list is built before the first hook runs, so self is not read again
    // afterwards.
    for (const Ref<GameObject>& receiver : triggerReceivers(*self->collider)) {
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

void PhysicsEvents::deliverCollision(EventKind kind, ObjectId selfId, ObjectId otherId,
                                     const ContactRecord& record) {
    ColliderEntry* self = scene_.collider(selfId);
    ColliderEntry* other = scene_.collider(otherId);
    if (self == nullptr || other == nullptr) {
        return;
    }
    Collision collision;
    collision.collider = other->collider;
    collision.rigidbody = other->collider->attachedRigidbody();
    collision.gameObject = collisionReceiver(*other->collider);
    const bool selfFirst = record.pair.first == selfId;
    // If the first collider sees (2, 0, 0), the second sees (-2, 0, 0). The normals below flip the
    // same way, so each receiver gets them pointing towards itself.
    collision.relativeVelocity = selfFirst ? record.relativeVelocity : -record.relativeVelocity;
    for (ContactPoint point : record.points) {
        point.normal = selfFirst ? point.normal : -point.normal;
        collision.contacts.push_back(point);
    }
    // deliverTo checks the two colliders but not the body, which can be destroyed while its
    // collider lives on. The handle lets each hook see null in that case.
    const Ref<Rigidbody> otherBody(collision.rigidbody);
    deliverTo(collisionReceiver(*self->collider), selfId, otherId, false, [&](Behaviour& b) {
        collision.rigidbody = otherBody.get();  // an earlier handler may have destroyed it
        kind == EventKind::CollisionEnter ? b.onCollisionEnter(collision)
                                          : b.onCollisionExit(collision);
    });
}

void PhysicsEvents::deliver2D(EventKind kind, ObjectId selfId, ObjectId otherId) {
    // 2D colliders are not in the physics scene, so their ids are resolved through the object
    // registry. The casts hold because ids in 2D events come from colliders2D_.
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
void PhysicsEvents::deliver(const PendingEvent& event) {
    const ObjectId first = event.pair.first;
    const ObjectId second = event.pair.second;
    switch (event.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerStay:
        case EventKind::TriggerExit:
            deliverTrigger(event.kind, first, second);
            // The second call looks both ids up again, so if the first side's handlers removed a
            // collider, the other side hears nothing.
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

}  // namespace engine
