#include "game/characters/SurfaceCast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// A character has a few colliders of its own at most (its body, a carried box's child).
constexpr int kMaxSelfHits = 4;
// How far past a collider of the character's own the ray goes on.
constexpr float kPastSelf = 0.01f;

}  // namespace

bool SurfaceCast::pastCharacter(const engine::Transform& character, const engine::Vector3& origin,
                                const engine::Vector3& direction, float distance,
                                engine::RaycastHit& hit) {
    const engine::Vector3 along = direction.normalized();
    engine::Vector3 from = origin;
    float left = distance;
    for (int tries = 0; tries < kMaxSelfHits && left > 0.0f; ++tries) {
        if (!engine::Physics::raycast(from, along, left, hit)) {
            return false;
        }
        const engine::Transform& struck = hit.collider->transform();
        if (&struck != &character && !struck.isChildOf(character)) {
            return true;
        }
        const engine::Vector3 next = hit.point + along * kPastSelf;
        left -= engine::Vector3::dot(next - from, along);
        from = next;
    }
    return false;
}

}  // namespace game
