#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};

    bool empty() const { return min.x > max.x; }
    // Corner index 0..7: bit 0 picks max.x, bit 1 max.y, bit 2 max.z.
    Vector3 corner(int index) const {
        return {(index & 1) != 0 ? max.x : min.x, (index & 2) != 0 ? max.y : min.y,
                (index & 4) != 0 ? max.z : min.z};
    }
    void add(const Vector3& point);
    void add(const Bounds& other);
    // The box around this box after transform (its eight corners moved).
    static Bounds transformed(const Bounds& local, const Matrix4x4& transform);
};

// Where the sun's shadow map looks: an orthographic view along the sun's direction that holds
// every part of the camera's view lying within the height of the shadow casters, and reaches back
// towards the sun far enough to hold every caster that may throw its shadow into it.
//
// The camera's view is cut to the casters' band of heights (y between their lowest and highest
// point) rather than to its far plane, so a chapter seen from above at any zoom gets its texels
// where the player looks. Its corners are snapped to whole texels, so the shadows' edges stay put
// while the camera follows a character.
struct ShadowFrustum {
    Matrix4x4 viewProjection;  // world to the map's clip space (-1..1 on every axis)
    float texelSize = 0.0f;    // world units covered by one texel of the map

    // Nothing when there is nothing to shadow (no casters, no sun direction).
    static bool fit(const Camera& camera, float aspect, const Vector3& sunDirection,
                    const Bounds& casters, int mapSize, ShadowFrustum& out);
};

}  // namespace engine
