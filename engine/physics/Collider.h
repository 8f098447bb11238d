#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsScene;

enum class ColliderShape { Box, Sphere, Capsule };

// The shape of a collider in its object's local space, before the object's scale.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule, caps included, along the local y axis
};

// A 3D shape that follows its object's world pose. A trigger reports overlaps and lets things
// through; a solid collider makes bodies collide. Without a rigid body on the object or an
// ancestor the collider is static; a solid one that game code moves sweeps to its new pose at the
// next step, as a kinematic body does, pushing what is in its way. It takes part in physics while
// it is live.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& value);

    // The body this collider moves with (on its object or the nearest ancestor), if any.
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_.get(); }
    virtual ColliderGeometry geometry() const = 0;

protected:
    template <class T>
    static void describeCollider(TypeBuilder<T>& t) {
        t.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    }
    // Field changes at run time rebuild the collider in the physics scene; its pairs are kept, so
    // the next step raises only what the new shape changes.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsScene;  // mirrors it into the simulation

    bool isTrigger_ = false;
    Vector3 center_ = Vector3::zero();
    Ref<Rigidbody> attachedRigidbody_;  // kept by the physics world
};

}  // namespace engine
