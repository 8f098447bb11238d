/*
 * Supplies a box's shape to the physics side and reports size changes through shapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    ENGINE_FIELD(t, size_);
}

void BoxCollider::setSize(const Vector3& value) {
    size_ = value;
    shapeChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    // The zeros are radius and height, which a box doesn't use.
    return {ColliderShape::Box, size_, 0.0f, 0.0f};
}

}  // namespace engine
