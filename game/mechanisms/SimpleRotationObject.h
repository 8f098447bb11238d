#pragma once

#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Spins its object about its own up axis, clockwise seen from above at 46 degrees per second,
// while switched on by RotateObject() (bound to a button or event in the scene).
class SimpleRotationObject : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleRotationObject);

public:
    // The orientation aimed at in the current frame: a quarter turn ahead.
    engine::Quaternion rotation;
    // Fraction of the way to `rotation` per second; fixed, not set by designers.
    float speed = 0.5f;
    bool canRotate = false;

    // Switches the spinning on or off.
    void RotateObject();

protected:
    void update() override;
};

}  // namespace game
