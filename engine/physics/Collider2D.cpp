#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

// An interface element's shape lies where its rectangle is laid out on the screen, scaled with
// its canvas; any other object's lies at its x and y.
Vector2 Collider2D::worldScale() const {
    const Vector3 scale = transform().lossyScale();
    const Vector2 own{std::abs(scale.x), std::abs(scale.y)};
    const UiRect* rect = getComponent<UiRect>();
    return rect != nullptr ? own * rect->scale() : own;
}

Vector2 Collider2D::worldCenter() const {
    const Vector2 scale = worldScale();
    const UiRect* rect = getComponent<UiRect>();
    const Vector2 origin = rect != nullptr ? rect->screenCentre() : transform().position().xy();
    return origin + Vector2{offset_.x * scale.x, offset_.y * scale.y};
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
