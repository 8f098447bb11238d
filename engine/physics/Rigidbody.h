#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsScene;
template <class T>
class TypeBuilder;

enum class ForceMode {
    Force,    // newtons, over the physics step
    Impulse,  // an instant change of momentum
};

// Makes its object a simulated body made of the solid colliders on it and its children (those
// without a body of their own). Dynamic bodies fall and get pushed; kinematic ones move only
// where game code moves them, pushing dynamic ones aside. A dynamic body under a parent that
// moves rides along with it (a platform it was made a child of carries it). Requests made here
// (velocities, forces, moves) take effect at the next physics step; values read back are those
// of the last.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody);

public:
    float mass() const { return mass_; }
    void setMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    // Freezing rotation about a world axis keeps characters upright when they bump into things.
    bool freezeRotationX() const { return freezeRotationX_; }
    bool freezeRotationY() const { return freezeRotationY_; }
    bool freezeRotationZ() const { return freezeRotationZ_; }
    void setFreezeRotation(bool x, bool y, bool z);

    const Vector3& velocity() const { return velocity_; }
    void setVelocity(const Vector3& value);
    const Vector3& angularVelocity() const { return angularVelocity_; }  // radians per second
    void setAngularVelocity(const Vector3& value);

    // Moves the body to a pose during the next step: a kinematic body sweeps there, pushing
    // what is in the way; a dynamic body is placed there. The target is held in the parent's
    // space, so a parent moved before the step (a rider's platform) carries it along.
    void movePosition(const Vector3& position);
    void moveRotation(const Quaternion& rotation);
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    bool isSleeping() const { return sleeping_; }
    void sleep();
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsScene;  // mirrors it into the simulation

    struct PendingForce {
        Vector3 force;
        std::optional<Vector3> position;  // world point; none: through the centre of mass
        ForceMode mode;
    };

    // A move request, in world space and in the space of the parent it was made under.
    struct MoveRequest {
        Ref<GameObject> parent;
        std::uint64_t parentStamp = 0;  // the parent's world change stamp then
        std::optional<Vector3> position;
        std::optional<Vector3> localPosition;
        std::optional<Quaternion> rotation;
        std::optional<Quaternion> localRotation;
    };

    void requestChange();
    void holdRequestUnderParent();
    Vector3 toParentSpace(const Vector3& position) const;
    Quaternion toParentSpace(const Quaternion& rotation) const;
    const Transform* movedRequestParent() const;
    // The requested pose now, following the parent if it moved since the request.
    std::optional<Vector3> targetPosition() const;
    std::optional<Quaternion> targetRotation() const;
    bool hasMoveRequest() const { return move_.position || move_.rotation; }
    void clearMoveRequest();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;

    // Mirrored from the simulation after each step; written back when set.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleeping_ = false;

    // Requests for the next step, consumed by the physics world.
    bool settingsChanged_ = false;
    bool velocityChanged_ = false;
    MoveRequest move_;
    std::vector<PendingForce> forces_;
    std::optional<bool> sleepRequest_;  // true: sleep, false: wake up
};

}  // namespace engine
