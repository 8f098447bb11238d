#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// An upright capsule: height counts both caps; a height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider);

public:
    float radius() const { return radius_; }
    void setRadius(float value);
    float height() const { return height_; }
    void setHeight(float value);
    ColliderGeometry geometry() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
