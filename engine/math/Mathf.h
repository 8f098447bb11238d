#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers shared by the whole game. All values are 32-bit floats because some game
// results depend on float rounding.
namespace Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive (denormal) float.
inline constexpr float kEpsilon = 1.401298e-45f;

// 1 for zero and positive values, -1 for negative ones.
inline float sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline float clamp(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}
inline int clamp(int value, int lo, int hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}
inline float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

// Equal within a relative tolerance of 1e-6, or a few denormals near zero.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

// Where value lies between a and b, as 0..1; 0 when a equals b.
inline float inverseLerp(float a, float b, float value) {
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + sign(target - current) * maxDelta;
}

// Wraps t into [0, length].
inline float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces t back and forth between 0 and length.
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference from current to target, in degrees, within (-180, 180].
inline float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Blends angles in degrees along the shorter way round; t is clamped.
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return moveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target reaching it in roughly smoothTime, moving at most
// maxSpeed. velocity carries the spring's state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace Mathf
}  // namespace engine
