#include "engine/automation/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

constexpr float kEaseDistance = 1.0f;
constexpr float kSlowestStick = 0.35f;
// Pushing: the spot behind the box, how close to it counts as there, how far out of line a
// pushing character may drift, how near the box a path to the spot may pass, and how wide to go
// round the box when it would pass nearer.
constexpr float kBehind = 0.9f;
constexpr float kAtSpot = 0.3f;
constexpr float kOutOfLine = 0.35f;
constexpr float kKeepOut = 0.7f;
constexpr float kRoundingWidth = 1.1f;

Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Distance from p to the segment a-b, on the ground.
float distanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = flat(b - a);
    const float length = ab.sqrMagnitude();
    const float t =
        length > 0.0f ? std::clamp(Vector3::dot(flat(p - a), ab) / length, 0.0f, 1.0f) : 0.0f;
    return Steering::groundDistance(p, a + ab * t);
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
    const float alignment =
        ahead.sqrMagnitude() > 0.0f ? Vector3::dot(ahead.normalized(), direction) : 1.0f;
    const float strength = std::clamp(distance / kEaseDistance, kSlowestStick, 1.0f) *
                           std::clamp(alignment, kSlowestStick, 1.0f);
    return Vector2{local.x, local.z}.normalized() * strength;
}

Vector3 Steering::pushAim(const Vector3& character, const Vector3& box, const Vector3& target,
                          bool& pushing) {
    const Vector3 line = flat(target - box);
    const Vector3 direction = line.sqrMagnitude() > 0.0f ? line.normalized() : Vector3::forward();
    const Vector3 spot = box - direction * kBehind;
    const Vector3 fromBox = flat(character - box);
    const float along = Vector3::dot(fromBox, direction);
    const float across = (fromBox - direction * along).magnitude();
    if (pushing && (along > -0.2f || across > kOutOfLine)) {
        pushing = false;
    } else if (!pushing && groundDistance(character, spot) <= kAtSpot) {
        pushing = true;
    }
    if (pushing) {
        return box;
    }
    if (distanceToSegment(box, character, spot) >= kKeepOut) {
        return spot;
    }
    // The way to the spot passes the box: go round it on the character's side.
    Vector3 side = Vector3::cross(Vector3::up(), direction);
    if (Vector3::dot(fromBox, side) < 0.0f) {
        side = side * -1.0f;
    }
    return box + side * kRoundingWidth - direction * (kBehind * 0.5f);
}

}  // namespace engine
