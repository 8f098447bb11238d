/*
 * Polls the first touch once per update and turns it into the yaw of this object's rotation. When
 * a touch begins, the finger position and the current yaw are stored; every later move recomputes
 * the yaw from those two, so the result depends on the whole drag and not on how many frames it
 * took. start() applies the starting yaw at once and looks up the joystick whose use blocks the
 * drag.
 */
#include "game/characters/RotateMap.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include "game/core/SceneLookup.h"

namespace game {

void RotateMap::describe(engine::TypeBuilder<RotateMap>&) {}

void RotateMap::start() {
    applyYaw();
    joystick = SceneLookup::componentOn<engine::FloatingJoystick>("Floating Joystick");
    if (!joystick) {
        engine::Log::error("RotateMap on \"" + gameObject()->name() +
                           "\": no object named \"Floating Joystick\" with a FloatingJoystick");
    }
}

void RotateMap::update() {
    if (engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch& touch = engine::Input::getTouch(0);
    if (engine::Input::isPointerOverUi(touch.fingerId)) {
        return;
    }
    if (touch.phase == engine::TouchPhase::Began) {
        firstpoint = engine::Vector3(touch.position, 0.0f);
        yAngTemp = yAngle;
    }
    const int screenHeight = engine::Input::screenHeight();
    if (touch.phase == engine::TouchPhase::Moved && joystickIdle() && screenHeight > 0) {
        secondpoint = engine::Vector3(touch.position, 0.0f);
        // With yaw 45 at touch down and a screen 1000 pixels high, a drag of 500 pixels to the
        // right gives 45 + 500 * -90 / 1000 = 0.
        yAngle = yAngTemp + ((secondpoint.x - firstpoint.x) * kDegreesPerScreenHeight) /
                                static_cast<float>(screenHeight);
        applyYaw();
    }
}

// Without its joystick the rig still turns: nothing else can be holding the stick.
bool RotateMap::joystickIdle() const {
    const engine::FloatingJoystick* stick = joystick.get();
    return stick == nullptr || (stick->horizontal() == 0.0f && stick->vertical() == 0.0f);
}

void RotateMap::applyYaw() {
    transform().setRotation(engine::Quaternion::euler(kPitch, yAngle, 0.0f));
}

}  // namespace game
