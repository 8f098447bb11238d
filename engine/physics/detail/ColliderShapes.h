#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Transform;

// The simulation shape of a collider's geometry under its object's world scale.
std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& geometry,
                                            const Vector3& objectScale);

// World poses: an object's, and a collider's (its object's, moved by the scaled centre).
btTransform objectPose(const Transform& t);
btTransform colliderPose(const Collider& collider);

}  // namespace engine
