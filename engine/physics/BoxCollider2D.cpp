/*
 * Overlap tests for a rectangle in interface space. Each test derives the rectangle afresh from
 * the transform, so moves and size changes take effect without notification.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    describeCollider2D(t);
    ENGINE_FIELD(t, size_);
}

Rect2D BoxCollider2D::worldRect() const {
    const Vector2 scale = worldScale();
    // The absolute values keep half sizes non-negative, which the clamp bounds in overlapsCircle
    // rely on: size (-4, 2) at scale (2, 1) gives (4, 1).
    return {worldCenter(),
            Vector2{std::abs(size_.x) * scale.x, std::abs(size_.y) * scale.y} * 0.5f};
}

// Touching edges count as overlapping, as for the circle test.
bool BoxCollider2D::overlapsBox(const Rect2D& box) const {
    const Rect2D own = worldRect();
    return std::abs(own.center.x - box.center.x) <= own.halfSize.x + box.halfSize.x &&
           std::abs(own.center.y - box.center.y) <= own.halfSize.y + box.halfSize.y;
}

bool BoxCollider2D::overlapsCircle(const Vector2& center, float radius) const {
    const Rect2D own = worldRect();
    const Vector2 nearest{
        std::clamp(center.x, own.center.x - own.halfSize.x, own.center.x + own.halfSize.x),
        std::clamp(center.y, own.center.y - own.halfSize.y, own.center.y + own.halfSize.y)};
    // A centre inside the rectangle is its own nearest point, so the distance is 0 and the shapes
    // overlap.
    return (center - nearest).sqrMagnitude() <= radius * radius;
}

}  // namespace engine
