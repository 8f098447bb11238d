/*
 * A two-float value type with its arithmetic, all defined inline. Length, distance, normalisation
 * and equality all come down to sqrMagnitude, and lerp only limits t before handing over to
 * lerpUnclamped. The free operators return new values, while the compound ones write back to their
 * left operand. Equality has a tolerance, so a == b and b == c don't guarantee a == c.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector, used for screen and interface positions.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Needs no square root, so range tests can compare it with a squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The zero vector when too short to have a reliable direction.
    Vector2 normalized() const {
        const float length = magnitude();
        // The cutoff also prevents a division by zero: (3, 4) gives (0.6, 0.8), but (0, 0) stays
        // zero instead of turning into NaN.
        return length > 1e-5f ? Vector2(x / length, y / length) : zero();
    }

    static float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    static Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 lerp(const Vector2& a, const Vector2& b, float t) {
        // A NaN t fails both comparisons and passes through unclamped.
        return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // The new value is complete before it is assigned, so v += v reads the old components
    // throughout.
    Vector2& operator+=(const Vector2& o) { return *this = {x + o.x, y + o.y}; }
    Vector2& operator-=(const Vector2& o) { return *this = {x - o.x, y - o.y}; }
    Vector2& operator*=(float s) { return *this = {x * s, y * s}; }
    Vector2& operator/=(float s) { return *this = {x / s, y / s}; }
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(const Vector2& v) {
    return {-v.x, -v.y};
}
inline Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}

// Equal when the squared length of the difference is below ~1e-10 (differences under 1e-5).
inline bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

}  // namespace engine
