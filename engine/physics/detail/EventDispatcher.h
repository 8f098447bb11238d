#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/detail/SimulationEntries.h"

namespace engine {

// Decides which pairs of simulation objects are tested. Unlike the stock dispatcher it lets
// kinematic and sleeping bodies overlap triggers, which the simulation would otherwise skip as
// "nothing moves", and it never pairs a body with its own triggers.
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

}  // namespace engine
