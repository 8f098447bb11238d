#include "game/characters/ContactShadow.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

#include "game/core/FieldChecks.h"

namespace game {
namespace {

// Above the feet, so the ray starts inside the character rather than under the ground.
constexpr float kRayStart = 0.1f;
// Lifted off the surface so the disc never fights with it for depth.
constexpr float kLift = 0.02f;
constexpr int kMaxSelfHits = 4;

}  // namespace

void ContactShadow::describe(engine::TypeBuilder<ContactShadow>& t) {
    ENGINE_FIELD(t, diameter, checks::positive);
    ENGINE_FIELD(t, fadeHeight, checks::positive);
    ENGINE_FIELD(t, reach, checks::positive);
    t.require<engine::MeshRenderer>();
}

void ContactShadow::update() {
    const engine::Transform* character = transform().parent();
    if (character == nullptr) {
        show(false);
        return;
    }
    const engine::Vector3 feet = character->position();
    engine::RaycastHit hit;
    if (!surfaceBelow(feet + engine::Vector3::up() * kRayStart, hit)) {
        show(false);
        return;
    }
    const float height = std::max(0.0f, feet.y - hit.point.y);
    const float size = diameter * std::clamp(1.0f - 0.5f * height / fadeHeight, 0.5f, 1.0f);
    transform().setPositionAndRotation(
        hit.point + hit.normal * kLift,
        engine::Quaternion::fromToRotation(engine::Vector3::up(), hit.normal));
    transform().setLocalScale({size, transform().localScale().y, size});
    show(true);
}

bool ContactShadow::surfaceBelow(const engine::Vector3& from, engine::RaycastHit& hit) const {
    const engine::Transform& character = *transform().parent();
    engine::Vector3 origin = from;
    for (int tries = 0; tries < kMaxSelfHits; ++tries) {
        if (!engine::Physics::raycast(origin, engine::Vector3::down(), reach, hit)) {
            return false;
        }
        const engine::Transform& struck = hit.collider->transform();
        if (&struck != &character && !struck.isChildOf(character)) {
            return true;
        }
        origin = hit.point + engine::Vector3::down() * 0.01f;
    }
    return false;
}

void ContactShadow::show(bool shown) {
    getComponent<engine::MeshRenderer>()->setEnabled(shown);
}

}  // namespace game
