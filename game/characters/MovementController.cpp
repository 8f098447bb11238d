#include "game/characters/MovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "game/characters/AnimatorManager.h"
#include "game/characters/Helpers.h"
#include "game/core/SceneLookup.h"

namespace game {

void MovementController::describe(engine::TypeBuilder<MovementController>& t) {
    ENGINE_FIELD(t, moveSpeed);
    ENGINE_FIELD(t, _turnSpeed);
    t.require<engine::Rigidbody>();
    t.require<AnimatorManager>();
}

engine::GameObject* MovementController::characterUnderControl() {
    MovementController* live = engine::World::current().findComponent<MovementController>();
    return live != nullptr ? live->gameObject() : nullptr;
}

void MovementController::awake() {
    _rigidbody = getComponent<engine::Rigidbody>();
    _animationManager = getComponent<AnimatorManager>();
    const std::string where = "MovementController on \"" + gameObject()->name() + "\": ";
    joystick = SceneLookup::componentOn<engine::FloatingJoystick>("Floating Joystick");
    if (!joystick) {
        engine::Log::error(where + "no object named \"Floating Joystick\" with a FloatingJoystick");
    }
}

void MovementController::update() {
    GatherInputJoy();
    Look();
}

void MovementController::fixedUpdate() {
    Move();
}

void MovementController::GatherInputJoy() {
    const engine::FloatingJoystick* stick = joystick.get();
    const float h = stick != nullptr ? stick->horizontal() : 0.0f;
    const float v = stick != nullptr ? stick->vertical() : 0.0f;
    _input = engine::Vector3(h, 0.0f, v);
    _movementAmount = std::min(std::fabs(h) + std::fabs(v), 1.0f);
}

void MovementController::Look() {
    if (_input == engine::Vector3::zero()) {
        return;
    }
    engine::GameObject* camera = mainCamera();
    if (camera == nullptr) {
        return;
    }
    Helpers::setIsoYaw(camera->transform().eulerAngles().y);
    const engine::Vector3 direction = Helpers::ToIso(_input);
    const engine::Quaternion target =
        engine::Quaternion::lookRotation(direction, engine::Vector3::up());
    engine::Transform& body = transform();
    body.setRotation(engine::Quaternion::rotateTowards(body.rotation(), target,
                                                       _turnSpeed * engine::Time::deltaTime()));
}

void MovementController::Move() {
    if (AnimatorManager* animation = _animationManager.get()) {
        animation->AnimatorValues(0.0f, _movementAmount);
    }
    engine::Rigidbody* body = _rigidbody.get();
    if (body == nullptr) {
        return;
    }
    const float speedFactor = _input.magnitude();
    const engine::Transform& self = transform();
    body->movePosition(self.position() + self.forward() * speedFactor * moveSpeed * paceShare *
                                             engine::Time::deltaTime());
}

engine::GameObject* MovementController::mainCamera() {
    if (!camera_) {
        camera_ = engine::GameObject::find("Main Camera");
    }
    if (!camera_ && !reportedMissingCamera_) {
        engine::Log::error("MovementController on \"" + gameObject()->name() +
                           "\": no object named \"Main Camera\"");
        reportedMissingCamera_ = true;
    }
    return camera_.get();
}

}  // namespace game
