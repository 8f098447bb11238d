/*
 * Turns a collider's geometry and its object's transform into a Bullet shape and a world pose.
 * Scale is baked into the shape's dimensions, because a btTransform carries only rotation and
 * translation. Sizes use absolute values, so mirrored objects still get positive extents.
 */
#include "engine/physics/detail/ColliderShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr btScalar kMaximumBoxMargin = 0.04;

Vector3 absolute(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& geometry,
                                            const Vector3& objectScale) {
    const Vector3 scale = absolute(objectScale);
    switch (geometry.shape) {
        case ColliderShape::Box: {
            // Bullet takes half extents. A box with halves 0.5, 0.5 and 0.01 gets a margin of 0.01
            // instead of 0.04.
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
            // Bullet wants the length between the cap centres, not the full height: radius 0.5 and
            // height 2 give 1. When the caps alone exceed the height, the clamp to 0 leaves a
            // sphere.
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
    // The centre is scaled before it is rotated, and with the signed scale, so mirroring moves it
    // to the other side. A centre of (0, 1, 0) at scale 2 becomes (0, 2, 0), which a quarter turn
    // about z takes to (-2, 0, 0).
    const Vector3 offset = rotation * Vector3::scale(collider.center(), t.lossyScale());
    return btTransform(toBullet(rotation), toBullet(t.position() + offset));
}

}  // namespace engine
