#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// A box of the given size around the collider's centre, in the object's local axes.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider);

public:
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& value);
    ColliderGeometry geometry() const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
