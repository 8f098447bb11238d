#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the collider's centre; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    static void describe(TypeBuilder<SphereCollider>& t);

    float radius() const { return radius_; }
    void setRadius(float value);
    ColliderGeometry geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
