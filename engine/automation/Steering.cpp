/*
 * Turns a goal on the ground into a held stick value. holdStickTowards() gathers the camera's yaw
 * and the character's pose, and stickTowards() does the geometry. Input keeps the value until it
 * is set again or letGo() clears it, so a caller repeats the call as the character moves and
 * turns.
 */
#include "engine/automation/Steering.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kEaseDistance = 1.0f;
constexpr float kSlowestStick = 0.35f;

Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

float Steering::groundDistance(const Vector3& a, const Vector3& b) {
    return flat(b - a).magnitude();
}

Vector2 Steering::stickTowards(const Vector3& from, const Vector3& facing, const Vector3& to,
                               float yawDegrees) {
    const Vector3 towards = flat(to - from);
    const float distance = towards.magnitude();
    if (distance <= 0.0f) {
        return Vector2::zero();
    }
    const Vector3 direction = towards / distance;
    const Vector3 local = Quaternion::euler(0.0f, -yawDegrees, 0.0f) * direction;
    const Vector3 ahead = flat(facing);
    // A facing with no ground part, straight up or down, counts as aligned.
    const float alignment =
        ahead.sqrMagnitude() > 0.0f ? Vector3::dot(ahead.normalized(), direction) : 1.0f;
    // Each factor has its own floor, so the stick never fades to zero short of the goal: half a
    // metre away it is 0.5 when facing the goal and 0.5 * 0.35 = 0.175 when facing away.
    const float strength = std::clamp(distance / kEaseDistance, kSlowestStick, 1.0f) *
                           std::clamp(alignment, kSlowestStick, 1.0f);
    return Vector2{local.x, local.z}.normalized() * strength;
}

void Steering::holdStickTowards(const GameObject& character, const Vector3& aim) {
    const Camera* camera = Camera::main();
    const float yaw = camera != nullptr ? camera->transform().eulerAngles().y : 0.0f;
    const Transform& at = character.transform();
    Input::setHeldStick(stickTowards(at.position(), at.forward(), aim, yaw));
}

void Steering::letGo() {
    Input::setHeldStick(std::nullopt);
}

std::string Steering::metres(float value) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << value << " m";
    return out.str();
}

}  // namespace engine
