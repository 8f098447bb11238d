/*
 * Each frame casts a ray down from just above the parent's feet, then places, tilts and sizes the
 * disc from the hit. Without a parent or a hit it hides the disc and leaves its last pose alone.
 */
#include "game/characters/ContactShadow.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

#include "game/characters/SurfaceCast.h"
#include "game/core/FieldChecks.h"

namespace game {
namespace {

// Above the feet, so the ray starts inside the character rather than under the ground.
constexpr float kRayStart = 0.1f;
// Lifted off the surface so the disc never fights with it for depth.
constexpr float kLift = 0.02f;

}  // namespace

void ContactShadow::describe(engine::TypeBuilder<ContactShadow>& t) {
    ENGINE_FIELD(t, diameter, checks::positive);
    // Divides the height in update, so it must not be zero.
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
    if (!SurfaceCast::pastCharacter(*character, feet + engine::Vector3::up() * kRayStart,
                                    engine::Vector3::down(), reach, hit)) {
        show(false);
        return;
    }
    // The ray starts above the feet, so a hit can lie higher than they do; that counts as height
    // 0.
    const float height = std::max(0.0f, feet.y - hit.point.y);
    // With the defaults, a height of 2 gives 0.7 * 0.75 = 0.525, and from 4 on the size stays at
    // 0.35.
    const float size = diameter * std::clamp(1.0f - 0.5f * height / fadeHeight, 0.5f, 1.0f);
    transform().setPositionAndRotation(
        hit.point + hit.normal * kLift,
        engine::Quaternion::fromToRotation(engine::Vector3::up(), hit.normal));
    transform().setLocalScale({size, transform().localScale().y, size});
    show(true);
}

// Switches the renderer, not the object, so update can show the disc again.
void ContactShadow::show(bool shown) {
    getComponent<engine::MeshRenderer>()->setEnabled(shown);
}

}  // namespace game
