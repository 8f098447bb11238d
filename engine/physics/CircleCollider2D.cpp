/*
 * Overlap tests for a circle in interface space, with centre and radius worked out from the
 * transform on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    describeCollider2D(t);
    ENGINE_FIELD(t, radius_);
}

float CircleCollider2D::worldRadius() const {
    const Vector2 scale = worldScale();
    // A circle can't stretch into an ellipse, so the larger scale wins: radius 5 at scale (2, 3)
    // gives 15.
    return std::abs(radius_) * std::max(scale.x, scale.y);
}

bool CircleCollider2D::overlapsBox(const Rect2D& box) const {
    const Vector2 center = worldCenter();
    const Vector2 nearest{
        std::clamp(center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x),
        std::clamp(center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y)};
    const float radius = worldRadius();
    // Comparing squares avoids a root; touching counts as overlap.
    return (center - nearest).sqrMagnitude() <= radius * radius;
}

bool CircleCollider2D::overlapsCircle(const Vector2& center, float radius) const {
    // Circles meet when their centres are no further apart than both radii together.
    const float reach = worldRadius() + radius;
    return (worldCenter() - center).sqrMagnitude() <= reach * reach;
}

}  // namespace engine
