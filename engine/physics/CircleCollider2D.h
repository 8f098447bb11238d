#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// An interface-space circle of the given radius in pixels (scaled by the larger axis).
class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D);

public:
    float radius() const { return radius_; }
    void setRadius(float value) { radius_ = value; }
    float worldRadius() const;

    bool overlaps(const Collider2D& other) const override {
        return other.overlapsCircle(worldCenter(), worldRadius());
    }
    bool overlapsBox(const Rect2D& box) const override;
    bool overlapsCircle(const Vector2& center, float radius) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
