#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// An interface-space rectangle of the given size in pixels (before the object's scale).
class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D);

public:
    const Vector2& size() const { return size_; }
    void setSize(const Vector2& value) { size_ = value; }
    Rect2D worldRect() const;

    bool overlaps(const Collider2D& other) const override { return other.overlapsBox(worldRect()); }
    bool overlapsBox(const Rect2D& box) const override;
    bool overlapsCircle(const Vector2& center, float radius) const override;

private:
    Vector2 size_ = Vector2::one();
};

}  // namespace engine
