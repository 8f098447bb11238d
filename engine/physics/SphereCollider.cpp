/*
 * Supplies a sphere's radius to the shape code as it was set, leaving sign and scale to makeShape,
 * and reports each radius change through shapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    ENGINE_FIELD(t, radius_);
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    shapeChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    return {ColliderShape::Sphere, Vector3::zero(), radius_, 0.0f};
}

}  // namespace engine
