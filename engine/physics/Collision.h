#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch. The normal points from the other collider towards the
// one receiving the event; separation is negative while they interpenetrate.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// What a collision begin or end tells the receiving object about the other side. Valid during
// the call only: store a Ref to keep hold of the other collider.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one (and still has)
    GameObject* gameObject = nullptr;  // the other body's object, or the collider's without a body
    std::vector<ContactPoint> contacts;  // empty when the collision ends
    Vector3 relativeVelocity;  // the receiver's velocity minus the other's, at the last contact
};

}  // namespace engine
