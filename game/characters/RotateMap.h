#pragma once

#include "engine/input/FloatingJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Turns the camera rig about the vertical axis with a one-finger horizontal drag: a drag as long
// as the screen is high turns the view by 90 degrees, dragging right lowers the yaw. Ignored while
// the joystick is in use and while the finger is on an interface element.
class RotateMap : public engine::Behaviour {
    ENGINE_COMPONENT(RotateMap);

public:
    static constexpr float kPitch = 30.0f;
    static constexpr float kStartYaw = 45.0f;
    static constexpr float kDegreesPerScreenHeight = -90.0f;

    float yaw() const { return yAngle; }

protected:
    void start() override;
    void update() override;

private:
    bool joystickIdle() const;
    void applyYaw();

    engine::Vector3 firstpoint;
    engine::Vector3 secondpoint;
    // The running angle starts at the view's starting yaw, so the first drag does not jump.
    float yAngle = kStartYaw;
    float yAngTemp = kStartYaw;
    engine::Ref<engine::FloatingJoystick> joystick;
};

}  // namespace game
