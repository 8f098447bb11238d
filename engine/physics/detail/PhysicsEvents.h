#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
class GameObject;
class PhysicsScene;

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

// Turns each step's overlaps and contacts into trigger, collision and 2D events, and hands them
// to the behaviours of the objects involved.
class PhysicsEvents {
public:
    // The scene is not owned; it outlives this.
    explicit PhysicsEvents(const PhysicsScene& scene) : scene_(scene) {}

    // This step's events, in delivery order, from the sets read now against the last step's.
    std::vector<PendingEvent> collect();
    // Handlers may deactivate or destroy things; the pairs they touch drop out as they go.
    void deliver(const std::vector<PendingEvent>& events);

    void addCollider2D(Collider2D& collider);
    void removeCollider2D(Collider2D& collider);
    // A collider leaving the scene drops its pairs without events.
    void forget(ObjectId id);

private:
    std::vector<ColliderPair> collectOverlaps(std::vector<ContactRecord>& touching) const;
    void keepTouchingContacts(std::vector<ContactRecord>& touching) const;
    std::vector<ColliderPair> collectOverlaps2D() const;
    std::vector<PendingEvent> diffEvents(std::vector<ColliderPair> overlaps,
                                         std::vector<ContactRecord> touching,
                                         std::vector<ColliderPair> overlaps2D);

    template <class Hook>
    void deliverTo(const Ref<GameObject>& target, ObjectId self, ObjectId other, bool is2D,
                   Hook&& hook);
    bool stillPresent(ObjectId id, bool is2D) const;
    void deliverTrigger(EventKind kind, ObjectId selfId, ObjectId otherId);
    void deliverCollision(EventKind kind, ObjectId selfId, ObjectId otherId,
                          const ContactRecord& record);
    void deliver2D(EventKind kind, ObjectId selfId, ObjectId otherId);
    void deliver(const PendingEvent& event);

    const PhysicsScene& scene_;
    std::vector<Collider2D*> colliders2D_;

    // The last step's sets, sorted.
    std::vector<ColliderPair> triggerPairs_;
    std::vector<ContactRecord> contacts_;
    std::vector<ColliderPair> pairs2D_;
};

}  // namespace engine
