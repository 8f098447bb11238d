/*
 * Stepping, angles, projection and length limiting for Vector3. Each function that divides by a
 * length first returns early for a zero one, so degenerate input gives a defined result.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The zero test stands apart because a negative maxDistance skips the reach test and moves
    // away from target: from 0 towards 10 with -2 gives -2.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistance;
}

float Vector3::angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side of axis on which the cross product lies matters, so axis need not be unit
    // length.
    return angle(from, to) * Mathf::sign(dot(axis, cross(from, to)));
}

Vector3 Vector3::project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::kEpsilon) {
        return zero();
    }
    // Dividing by the squared length saves normalising onNormal: (3, 4, 0) onto (2, 0, 0) is 2 * 6
    // / 4, giving (3, 0, 0).
    return onNormal * (dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = planeNormal.sqrMagnitude();
    if (sqrLength < Mathf::kEpsilon) {
        return v;
    }
    return v - planeNormal * (dot(v, planeNormal) / sqrLength);
}

Vector3 Vector3::clampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

}  // namespace engine
