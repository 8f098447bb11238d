#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w) in the engine's left-handed space. A positive
// angle about an axis turns clockwise when seen from the tip of the axis (a positive yaw turns
// clockwise seen from above).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Euler angles in degrees (x pitch, y yaw, z roll), applied roll first, then pitch, then
    // yaw: euler(x, y, z) == yaw(y) * pitch(x) * roll(z).
    static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion euler(const Vector3& degrees) {
        return euler(degrees.x, degrees.y, degrees.z);
    }
    // A turn of angleDegrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion angleAxis(float angleDegrees, const Vector3& axis);
    // Faces forward with the up side as close to up as possible; identity for a zero forward.
    // When forward is parallel to up, the shortest turn from the forward axis is used.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest turn taking direction from onto direction to; identity for zero vectors.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);

    static float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations; 0 when they are equal within about 0.16 degrees.
    static float angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend along the shorter arc; t is clamped to 0..1.
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegrees, landing exactly on to when within reach.
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // The inverse of a unit quaternion (its conjugate).
    static Quaternion inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Identity when the quaternion has (nearly) zero length.
    Quaternion normalized() const;
    // Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) is this
    // rotation. At the poles (pitch of +-90) roll reads as 0 and the turn goes to yaw.
    Vector3 eulerAngles() const;
};

// Composition: (a * b) * v turns v by b first, then by a.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Turns v by q (a unit quaternion).
inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2;
    const float yy = q.y * y2;
    const float zz = q.z * z2;
    const float xy = q.x * y2;
    const float xz = q.x * z2;
    const float yz = q.y * z2;
    const float wx = q.w * x2;
    const float wy = q.w * y2;
    const float wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

// The same rotation within the angle tolerance (q and -q are the same rotation).
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::dot(a, b)) > 0.999999f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine
