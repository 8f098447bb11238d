#pragma once

#include <limits>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggers { Ignore, Collide };

// Queries against the current world's physics scene. Poses written by game code since the last
// physics step are taken into account first.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The first collider along the ray within maxDistance, triggers skipped unless asked for.
    // False, and hit untouched, when nothing is hit or the direction is zero.
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity) {
        return raycast(origin, direction, maxDistance, hit);
    }

    // The current physics scene's gravity (the default without one); setting needs a scene.
    static Vector3 gravity();
    static void setGravity(const Vector3& gravity);
};

}  // namespace engine
