/*
 * Changes the main camera's orthographic size from the movement of two touches. Each update
 * compares the fingers' present distance with the one before their last movement and passes the
 * scaled difference to zoom, so no gesture state is kept between frames.
 */
#include "game/characters/PinchZoom.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include "game/core/SceneLookup.h"

namespace game {

void PinchZoom::describe(engine::TypeBuilder<PinchZoom>& t) {
    ENGINE_FIELD(t, zoomOutMin);
    ENGINE_FIELD(t, zoomOutMax);
}

void PinchZoom::start() {
    joystick = SceneLookup::componentOn<engine::FloatingJoystick>("Floating Joystick");
    if (!joystick) {
        engine::Log::error("PinchZoom on \"" + gameObject()->name() +
                           "\": no object named \"Floating Joystick\" with a FloatingJoystick");
    }
}

void PinchZoom::update() {
    if (engine::Input::touchCount() != 2) {
        return;
    }
    const engine::Touch& first = engine::Input::getTouch(0);
    const engine::Touch& second = engine::Input::getTouch(1);
    if (engine::Input::isPointerOverUi(first.fingerId) ||
        engine::Input::isPointerOverUi(second.fingerId) || !joystickIdle()) {
        return;
    }
    // Subtracting each finger's movement gives its previous position, so the first frame of a
    // pinch needs no stored start.
    const engine::Vector2 firstBefore = first.position - first.deltaPosition;
    const engine::Vector2 secondBefore = second.position - second.deltaPosition;
    const float spreadNow = (first.position - second.position).magnitude();
    const float spreadBefore = (firstBefore - secondBefore).magnitude();
    // Fingers going from 300 to 350 pixels apart give an increment of 0.5.
    zoom((spreadNow - spreadBefore) * kSizePerPixel);
}

bool PinchZoom::joystickIdle() const {
    const engine::FloatingJoystick* stick = joystick.get();
    // A missing joystick counts as idle, so pinching still works without one.
    return stick == nullptr || (stick->horizontal() == 0.0f && stick->vertical() == 0.0f);
}

void PinchZoom::zoom(float increment) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    // The increment is subtracted because a smaller size shows less of the scene, larger. With the
    // default limits, 5.2 less 0.5 stops at 5.
    camera->setOrthographicSize(
        engine::Mathf::clamp(camera->orthographicSize() - increment, zoomOutMin, zoomOutMax));
}

}  // namespace game
