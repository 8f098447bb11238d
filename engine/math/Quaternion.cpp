#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Above this |dot| two rotations count as the same.
constexpr float kSameRotationDot = 0.999999f;
// Above this cosine slerp falls back to a normalised blend, where sin(theta) is too small.
constexpr float kSlerpLinearCosine = 0.9995f;
// Below this cos(pitch) the read-back treats the rotation as looking straight up or down.
// Float quaternions near the poles already carry noise of about 3.5e-4 in cos(pitch).
constexpr double kPoleCosine = 1e-3;

Quaternion scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion added(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// The rotation whose matrix has the columns right, up and forward (an orthonormal basis).
Quaternion fromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates for accuracy.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s)
            .normalized();
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
            .normalized();
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s)
            .normalized();
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s).normalized();
}

// Degrees wrapped into [0, 360), with -0 read as 0.
float wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion pitch = angleAxis(xDegrees, Vector3::right());
    const Quaternion yaw = angleAxis(yDegrees, Vector3::up());
    const Quaternion roll = angleAxis(zDegrees, Vector3::forward());
    return yaw * pitch * roll;
}

Quaternion Quaternion::angleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unitAxis = axis.normalized();
    if (unitAxis == Vector3::zero()) {
        return identity();
    }
    const float halfAngle = angleDegrees * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(halfAngle);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(halfAngle)};
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 unitForward = forward.normalized();
    if (unitForward == Vector3::zero()) {
        return identity();
    }
    const Vector3 side = Vector3::cross(up.normalized(), unitForward);
    const float sideLength = side.magnitude();
    if (sideLength <= 1e-5f) {
        return fromToRotation(Vector3::forward(), unitForward);
    }
    const Vector3 right = side / sideLength;
    return fromBasis(right, Vector3::cross(unitForward, right), unitForward);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float cosine = Vector3::dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to from does a half turn.
        Vector3 axis = Vector3::cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::cross(a, Vector3::up());
        }
        return angleAxis(180.0f, axis);
    }
    // Half-way quaternion: stable for every angle short of a half turn.
    const Vector3 axis = Vector3::cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    const float cosine = std::min(std::fabs(dot(a, b)), 1.0f);
    return cosine > kSameRotationDot ? 0.0f : std::acos(cosine) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f) {
        end = scaled(b, -1.0f);
        cosine = -cosine;
    }
    if (cosine > kSlerpLinearCosine) {
        return added(scaled(a, 1.0f - t), scaled(end, t)).normalized();
    }
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return added(scaled(a, weightA), scaled(end, weightB)).normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::clamp01(t);
    const Quaternion end = dot(a, b) < 0.0f ? scaled(b, -1.0f) : b;
    return added(scaled(a, 1.0f - t), scaled(end, t)).normalized();
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) {
        return to;
    }
    const float t = maxDegrees / total;
    return t >= 1.0f ? to : slerpUnclamped(from, to, t);
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(dot(*this, *this));
    if (length < Mathf::kEpsilon) {
        return identity();
    }
    return scaled(*this, 1.0f / length);
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of yaw * pitch * roll, in double so that the read-back does not add its
    // own rounding to the quaternion's. Its entries give:
    //   m12 = -sin(pitch), m02 / m22 = tan(yaw) and m10 / m11 = tan(roll).
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length == 0.0) {
        return Vector3::zero();
    }
    const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    if (cosPitch < kPoleCosine) {
        // Straight up or down: yaw and roll turn about the same axis, so roll is 0 and the
        // whole turn goes to yaw (m00 = cos(yaw -+ roll), m01 = +-sin(yaw -+ roll)).
        const double pitch = sinPitch > 0.0 ? 90.0 : -90.0;
        const double yaw = std::atan2(sinPitch > 0.0 ? m01 : -m01, m00) * kRad2Deg;
        return {wrapDegrees(pitch), wrapDegrees(yaw), 0.0f};
    }
    const double pitch = std::atan2(sinPitch, cosPitch) * kRad2Deg;
    const double yaw = std::atan2(m02, m22) * kRad2Deg;
    const double roll = std::atan2(m10, m11) * kRad2Deg;
    return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

}  // namespace engine
