#pragma once

#include "engine/input/FloatingJoystick.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Zooms the orthographic main camera with a two-finger pinch: spreading the fingers comes
// closer (a smaller size), pinching goes wider. Ignored while the joystick is in use and while
// either finger is on an interface element.
class PinchZoom : public engine::Behaviour {
    ENGINE_COMPONENT(PinchZoom);

public:
    static constexpr float kSizePerPixel = 0.01f;

    float zoomOutMin = 5.0f;
    float zoomOutMax = 13.0f;

protected:
    void start() override;
    void update() override;

private:
    bool joystickIdle() const;
    void zoom(float increment);

    engine::Ref<engine::FloatingJoystick> joystick;
};

}  // namespace game
