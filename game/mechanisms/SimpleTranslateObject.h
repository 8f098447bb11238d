#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// Glides its object towards the marker `point` while enabled, and once there turns it to the
// designer's target angles (an angle of 0 keeps that axis as it started). The destination and
// the target orientation are taken on the first enabling and never change. Without target
// angles it switches itself off on arrival; with them it keeps turning for 3.5 seconds first.
// It sounds on every trip unless the designer set stopPlay.
class SimpleTranslateObject : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleTranslateObject);

public:
    // How long a mover keeps going after it arrived before it switches itself off.
    static constexpr float kSettleSeconds = 3.5f;
    // Arrived: the squared distance to the destination is below this.
    static constexpr float kArrivalSqrDistance = 0.1f;

    float _smoothly = 1.0f;
    float _newRotationX = 0.0f;
    float _newRotationY = 0.0f;
    float _newRotationZ = 0.0f;
    engine::Vector3 _originalPosition;
    engine::Quaternion _originalRotation;
    engine::Vector3 _auxNewPosition;
    engine::Quaternion _auxNewRotation;
    bool stopPlay = false;
    engine::Ref<engine::GameObject> point;

    const engine::Vector3& getOriginalPosition() const { return _originalPosition; }
    const engine::Quaternion& getOriginalRotation() const { return _originalRotation; }

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool hasTargetAngles() const;
    bool inRange() const;
    void arrive();
    engine::Routine settleThenStop();
};

}  // namespace game
