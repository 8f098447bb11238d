/*
 * Supplies a capsule's radius and height to the physics side; both setters store the value before
 * calling shapeChanged, so the new shape is what gets read.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    ENGINE_FIELD(t, radius_);
    ENGINE_FIELD(t, height_);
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
    // The size applies to boxes only, hence zero.
    return {ColliderShape::Capsule, Vector3::zero(), radius_, height_};
}

}  // namespace engine
