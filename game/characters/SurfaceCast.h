#pragma once

#include "engine/math/Vector3.h"

namespace engine {
struct RaycastHit;
class Transform;
}  // namespace engine

namespace game {

// Ray casts of a character's marks (its shadow, its landing mark), which look past the character's
// own colliders to what lies beyond them.
class SurfaceCast {
public:
    SurfaceCast() = delete;

    // The first solid collider along the ray within distance that belongs neither to character
    // nor to its children.
    static bool pastCharacter(const engine::Transform& character, const engine::Vector3& origin,
                              const engine::Vector3& direction, float distance,
                              engine::RaycastHit& hit);
};

}  // namespace game
