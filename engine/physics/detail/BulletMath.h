/*
 * Converts vectors and quaternions between the engine's types and Bullet's. The casts allow for
 * btScalar being double, which braces would refuse to narrow, and rotations coming back are
 * normalized to remove drift.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline btVector3 toBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 fromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion fromBullet(const btQuaternion& q) {
    return Quaternion{static_cast<float>(q.x()), static_cast<float>(q.y()),
                      static_cast<float>(q.z()), static_cast<float>(q.w())}
        .normalized();
}

}  // namespace engine
