#pragma once

#include <optional>

#include "engine/input/FloatingJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class AnimatorManager;

// Joystick movement of a character. Steering is relative to the camera, turning is
// rate-limited, and the character always moves along its own facing, so a sideways push walks
// a curve. At most one character's controller is enabled: that one is under control.
class MovementController : public engine::Behaviour {
    ENGINE_COMPONENT(MovementController);

public:
    // Distance per second at full stick; the bird's jump changes it for a second.
    float moveSpeed = 3.0f;
    // min(|horizontal| + |vertical|, 1) of the last frame that was read.
    float _movementAmount = 0.0f;
    // The share of moveSpeed the character walks at: lower while it pushes a box.
    float paceShare = 1.0f;

    const engine::Vector3& input() const { return _input; }

    // The character whose controller is enabled and live: the one the stick moves now.
    static engine::GameObject* characterUnderControl();

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void GatherInputJoy();
    void Look();
    void Move();
    // Where the feet go when the character steps to target over a slope it can walk.
    std::optional<float> feetOnSlope(const engine::Vector3& target, float stride) const;
    // The scene object named "Main Camera", looked up again once it is gone.
    engine::GameObject* mainCamera();

    engine::Ref<engine::Rigidbody> _rigidbody;
    float _turnSpeed = 360.0f;
    engine::Vector3 _input;
    engine::Ref<AnimatorManager> _animationManager;
    engine::Ref<engine::FloatingJoystick> joystick;
    engine::Ref<engine::GameObject> camera_;
    bool reportedMissingCamera_ = false;
};

}  // namespace game
