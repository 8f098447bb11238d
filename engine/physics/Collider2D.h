#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// An axis-aligned rectangle in interface space: centre and half size, in pixels.
struct Rect2D {
    Vector2 center;
    Vector2 halfSize;
};

// A trigger shape in interface space (screen pixels): on an interface element it lies on the
// element's laid-out rectangle and scales with its canvas; on another object its x and y are
// screen positions. Overlapping shapes raise begin and end events after each physics step; no body
// is needed. Rotation is ignored: boxes stay axis-aligned.
class Collider2D : public Behaviour {
public:
    const Vector2& offset() const { return offset_; }
    void setOffset(const Vector2& value) { offset_ = value; }

    // Where the shape lies now, from its object's world position and scale.
    Vector2 worldCenter() const;
    Vector2 worldScale() const;
    virtual bool overlaps(const Collider2D& other) const = 0;
    // The other shape's side of the test, for double dispatch.
    virtual bool overlapsBox(const Rect2D& box) const = 0;
    virtual bool overlapsCircle(const Vector2& center, float radius) const = 0;

protected:
    template <class T>
    static void describeCollider2D(TypeBuilder<T>& t) {
        t.field("offset", &Collider2D::offset_);
    }

    void onEnable() override;
    void onDisable() override;

private:
    Vector2 offset_;
};

}  // namespace engine
