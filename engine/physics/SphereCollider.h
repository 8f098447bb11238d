#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// A sphere around the collider's centre; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider);

public:
    float radius() const { return radius_; }
    void setRadius(float value);
    ColliderGeometry geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
