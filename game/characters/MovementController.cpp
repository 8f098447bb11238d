#include "game/characters/MovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "game/characters/AnimatorManager.h"
#include "game/characters/Helpers.h"
#include "game/characters/SurfaceCast.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {

// The steepest slope a character walks up and down (an island's ladder rises at 45 degrees).
constexpr float kSteepestSlope = 46.0f;
// Surfaces flatter than this are left to the physics world, which walks them already.
constexpr float kFlatSlope = 5.0f;
// From how high above its feet the character looks for a slope under its front.
constexpr float kSlopeLookFrom = 1.0f;
// How far the feet may be off the slope's rise over a stride and still follow it.
constexpr float kSlopeSlack = 0.01f;

float cosineOf(float degrees) {
    return std::cos(degrees * engine::Mathf::kDeg2Rad);
}

}  // namespace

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
    // The stick is read first so that Look turns by this frame's input, not the last one's.
    GatherInputJoy();
    Look();
}

void MovementController::fixedUpdate() {
    Move();
}

void MovementController::GatherInputJoy() {
    const engine::FloatingJoystick* stick = joystick.get();
    // Without a joystick both axes read zero, and the character simply stands idle.
    const float h = stick != nullptr ? stick->horizontal() : 0.0f;
    const float v = stick != nullptr ? stick->vertical() : 0.0f;
    _input = engine::Vector3(h, 0.0f, v);
    // This sum drives animation and sounds, while Move takes its speed from the vector's length:
    // 0.3 and 0.4 give an amount of 0.7 but a speed factor of 0.5.
    _movementAmount = std::min(std::fabs(h) + std::fabs(v), 1.0f);
}

void MovementController::Look() {
    // A zero vector has no direction to look in, so the character keeps its last facing.
    if (_input == engine::Vector3::zero()) {
        return;
    }
    engine::GameObject* camera = mainCamera();
    if (camera == nullptr) {
        return;
    }
    // Must come before ToIso, which reads the shared matrix. Taking only the yaw keeps the
    // camera's tilt out of the direction.
    Helpers::setIsoYaw(camera->transform().eulerAngles().y);
    const engine::Vector3 direction = Helpers::ToIso(_input);
    const engine::Quaternion target =
        engine::Quaternion::lookRotation(direction, engine::Vector3::up());
    engine::Transform& body = transform();
    // At 360 degrees per second, a frame of 0.02 seconds turns the body by at most 7.2 degrees.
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
    const engine::Vector3 step =
        self.forward() * speedFactor * moveSpeed * paceShare * engine::Time::deltaTime();
    engine::Vector3 target = self.position() + step;
    if (const std::optional<float> feet = feetOnSlope(target, step.magnitude())) {
        // Set down where it rests, without the slide gravity gave it on the slope.
        target.y = *feet;
        body->setVelocity(engine::Vector3::zero());
    }
    body->movePosition(target);
}

// A steep slope (an island's ladder) pushes a character walking into it back about as far as it
// lifts it, and gravity pulls it down again: the walk does not get up it. Where a slope lies under
// the front of the character's capsule or under its centre (at the slope's top edge), its feet
// follow the slope instead, to where the capsule rests on it, as long as that is no further up or
// down than the slope climbs over one stride.
std::optional<float> MovementController::feetOnSlope(const engine::Vector3& target,
                                                     float stride) const {
    const engine::CapsuleCollider* capsule = getComponent<engine::CapsuleCollider>();
    if (capsule == nullptr || stride <= 0.0f) {
        return std::nullopt;
    }
    const engine::Transform& self = transform();
    const float radius = capsule->radius() * std::max(self.lossyScale().x, self.lossyScale().z);
    std::optional<float> highest;
    for (const float ahead : {radius, 0.0f}) {
        const engine::Vector3 probe = target + self.forward() * ahead;
        engine::RaycastHit hit;
        if (!SurfaceCast::pastCharacter(self, probe + engine::Vector3::up() * kSlopeLookFrom,
                                        engine::Vector3::down(), kSlopeLookFrom + stride + radius,
                                        hit)) {
            continue;
        }
        const engine::Vector3 n = hit.normal;
        if (n.y < cosineOf(kSteepestSlope) || n.y > cosineOf(kFlatSlope)) {
            continue;
        }
        // The slope's plane under the capsule's centre, and the capsule resting on it there.
        const float plane =
            hit.point.y - (n.x * (target.x - hit.point.x) + n.z * (target.z - hit.point.z)) / n.y;
        const float feet = plane + radius * (1.0f / n.y - 1.0f);
        const float rise = stride * std::sqrt(1.0f - n.y * n.y) / n.y;
        if (std::fabs(feet - self.position().y) <= rise + kSlopeSlack &&
            (!highest || feet > *highest)) {
            highest = feet;
        }
    }
    return highest;
}

engine::GameObject* MovementController::mainCamera() {
    if (!camera_) {
        camera_ = engine::GameObject::find("Main Camera");
    }
    if (!camera_ && !reportedMissingCamera_) {
        engine::Log::error("MovementController on \"" + gameObject()->name() +
                           "\": no object named \"Main Camera\"");
        // The search repeats on every frame with input while the camera is missing, so this flag
        // limits the error to one report.
        reportedMissingCamera_ = true;
    }
    return camera_.get();
}

}  // namespace game
