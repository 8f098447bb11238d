#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius_).field("height", &CapsuleCollider::height_);
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    shapeChanged();
}

void CapsuleCollider::setHeight(float value) {
    height_ = value;
    shapeChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    return {ColliderShape::Capsule, Vector3::zero(), radius_, height_};
}

}  // namespace engine
