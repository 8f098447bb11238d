/*
 * Places a 2D collider from its object's world transform and registers it with the physics world
 * while enabled.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector2 Collider2D::worldScale() const {
    const Vector3 scale = transform().lossyScale();
    // Mirrored objects have negative scales; the absolute values keep sizes derived from them
    // non-negative.
    return {std::abs(scale.x), std::abs(scale.y)};
}

Vector2 Collider2D::worldCenter() const {
    const Vector2 scale = worldScale();
    // The offset is scaled but not rotated: position (100, 50), offset (10, 0) and scale (2, 1)
    // give (120, 50).
    return transform().position().xy() + Vector2{offset_.x * scale.x, offset_.y * scale.y};
}

void Collider2D::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::forComponent(*this)) {
        physics->addCollider2D(*this);
    }
}

void Collider2D::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        physics->removeCollider2D(*this);
    }
}

}  // namespace engine
